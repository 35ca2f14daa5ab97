10 S# = 0
20 FOR I& = 1 TO 1500000
30 X# = I& / 10000#
40 S# = S# + SIN(X#) * COS(X#) + SQR(X#) + EXP(-X# / 100#) + LOG(X#) + ATN(X#)
50 NEXT I&
60 PRINT S#
