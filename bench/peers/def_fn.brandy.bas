10 S = 0
20 FOR I% = 1 TO 2000000
30 S = S + FNa(I% MOD 100) + FNb(I%, 3)
40 NEXT I%
50 @% = &F0F: PRINT S
60 END
70 DEF FNa(X) = X * X + 1
80 DEF FNb(X, Y) = (X + Y) MOD 7 + X / 4
