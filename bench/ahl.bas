10 REM Ahl's benchmark from Creative Computing, repeated: the accuracy of
11 REM SQR and ^ and the mean of RND. Unsuffixed variables, as in the original.
20 FOR K = 1 TO 1500
30 S = 0: R = 0
40 FOR N = 1 TO 100: A = N
50 FOR I = 1 TO 10: A = SQR(A): R = R + RND(1): NEXT I
60 FOR I = 1 TO 10: A = A ^ 2: R = R + RND(1): NEXT I
70 S = S + A: NEXT N
80 NEXT K
90 PRINT ABS(1010 - S / 5); ABS(1000 - R)
