50 PRINT "fifty"
15 PRINT "fifteen"
PRINT "direct"
12 PRINT "never"
