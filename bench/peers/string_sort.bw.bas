10 REM Integer division is INT(x / 2) here, and each NEXT has a line of its own.
30 N = 2000: L = 8: DIM W$(N), A$(N): X = 1
40 FOR I = 1 TO N
42 S$ = ""
50 FOR J = 1 TO L
52 X = (X * 75 + 74) MOD 65537: S$ = S$ + CHR$(65 + X MOD 26)
54 NEXT J
60 W$(I) = S$
65 NEXT I
70 FOR R = 1 TO 40
80 FOR I = 1 TO N
82 A$(I) = W$(I)
84 NEXT I
90 G = INT(N / 2)
100 WHILE G > 0
110 FOR I = G + 1 TO N
120 T$ = A$(I): J = I
130 IF J <= G THEN 160
140 IF A$(J - G) <= T$ THEN 160
150 A$(J) = A$(J - G): J = J - G: GOTO 130
160 A$(J) = T$
170 NEXT I
180 G = INT(G / 2)
190 WEND
200 NEXT R
210 PRINT A$(1); " "; A$(INT(N / 2)); " "; A$(N)
220 SYSTEM
