10 PRINT "SECOND";X
20 PRINT #1,"from second":CLOSE
