10 REM As ours, with the default numeric variables.
30 A = 0: B = 0: C = 0: D = 0: E = 0
40 FOR I = 1 TO 1000000
50 V = I MOD 16
60 IF V < 4 THEN A = A + 1
70 IF V >= 4 AND V < 8 THEN B = B + 1
80 IF V = 9 OR V = 11 THEN C = C + 1
90 IF V <> 15 THEN D = D + V ELSE E = E + 1
100 NEXT I
110 PRINT A; B; C; D; E
120 SYSTEM
