30 PRINT "thirty"
10 PRINT "ten"
20 PRINT "twenty"
10 PRINT "ten again"
40 PRINT "forty"
40
5 PRINT "five"
