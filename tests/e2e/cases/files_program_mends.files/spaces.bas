15 PRINT "S"
  	 
25 PRINT "T"
  