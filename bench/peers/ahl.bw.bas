10 REM The first figure shows this BASIC's own SQR and ^ (printed in single
11 REM precision), the second its own generator: both differ from ours. A FOR
12 REM loop cannot end on the line it starts on here, so each NEXT has a line
13 REM of its own.
20 FOR K = 1 TO 1500
30 S = 0: R = 0
40 FOR N = 1 TO 100
45 A = N
50 FOR I = 1 TO 10
52 A = SQR(A): R = R + RND(1)
54 NEXT I
60 FOR I = 1 TO 10
62 A = A ^ 2: R = R + RND(1)
64 NEXT I
70 S = S + A
75 NEXT N
80 NEXT K
90 PRINT ABS(1010 - S / 5); ABS(1000 - R)
100 SYSTEM
