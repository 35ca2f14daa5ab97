10 T = 0: S$ = ""
20 FOR I = 1 TO 800000
30 S$ = S$ + CHR$(65 + I MOD 26)
40 IF LEN(S$) >= 24 THEN S$ = MID$(S$, 13, 6) + STR$(I) + LEFT$(S$, 4)
50 T = T + LEN(S$) + ASC(MID$(S$, INT(LEN(S$) / 2) + 1, 1))
60 NEXT I
70 PRINT T; S$
80 SYSTEM
