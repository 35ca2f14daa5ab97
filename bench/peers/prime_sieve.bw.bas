1 REM bwBASIC runs this FOR loop once when the start is already past the
2 REM end, so the marking loop is entered only for primes up to 4095 (the
3 REM others mark nothing).
10 DIM F(8190)
20 T = 0
30 FOR R = 1 TO 300
40 C = 0
50 FOR I = 2 TO 8190
51 F(I) = 1
52 NEXT I
60 FOR I = 2 TO 8190
70 IF F(I) = 0 THEN 100
80 C = C + 1
85 IF I > 4095 THEN 100
90 FOR K = I + I TO 8190 STEP I
91 F(K) = 0
92 NEXT K
100 NEXT I
110 T = T + C
120 NEXT R
130 PRINT C; T
140 SYSTEM
