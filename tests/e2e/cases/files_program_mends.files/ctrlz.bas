10 PRINT "Z"
20 PRINT "ZZ" garbage
30 PRINT "NO"
