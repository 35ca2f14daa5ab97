10 REM LN is the natural logarithm here (LOG is base 10).
20 S = 0
30 FOR I% = 1 TO 1500000
40 X = I% / 10000
50 S = S + SIN(X) * COS(X) + SQR(X) + EXP(-X / 100) + LN(X) + ATN(X)
60 NEXT I%
70 @% = &F0F: PRINT S
