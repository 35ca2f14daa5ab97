10 PRINT "WITH .bas"
