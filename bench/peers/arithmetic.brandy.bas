10 S = 0: X = 1.5
20 FOR I% = 1 TO 5000000
30 S = S + X * I% - I% DIV 3 + (I% MOD 7) / 2
40 NEXT I%
50 PRINT S
