10 REM STR$ gives no leading space for a positive number here, so one is
11 REM added to build the same text as the other versions.
20 T% = 0: S$ = ""
30 FOR I% = 1 TO 800000
40 S$ = S$ + CHR$(65 + I% MOD 26)
50 IF LEN(S$) >= 24 THEN S$ = MID$(S$, 13, 6) + " " + STR$(I%) + LEFT$(S$, 4)
60 T% = T% + LEN(S$) + ASC(MID$(S$, LEN(S$) DIV 2 + 1, 1))
70 NEXT I%
80 PRINT T%; " "; S$
