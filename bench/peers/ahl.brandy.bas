10 REM RND(1) gives a number from 0 to 1 here as in the original. The first
11 REM figure shows this BASIC's own SQR and ^, the second its own generator:
12 REM both differ from ours.
20 FOR K% = 1 TO 1500
30 S = 0: R = 0
40 FOR N = 1 TO 100: A = N
50 FOR I = 1 TO 10: A = SQR(A): R = R + RND(1): NEXT I
60 FOR I = 1 TO 10: A = A ^ 2: R = R + RND(1): NEXT I
70 S = S + A: NEXT N
80 NEXT K%
90 @% = &F0F: PRINT ABS(1010 - S / 5); " "; ABS(1000 - R)
