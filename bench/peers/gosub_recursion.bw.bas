10 REM As ours, with the default numeric variables.
30 DIM P(40), H(40): D = 0
40 FOR R = 1 TO 50
50 N = 22: GOSUB 100
60 NEXT R
70 PRINT F
80 SYSTEM
100 IF N < 2 THEN F = N: RETURN
110 D = D + 1: P(D) = N: N = N - 1: GOSUB 100
120 H(D) = F: N = P(D) - 2: GOSUB 100
130 F = F + H(D): D = D - 1: RETURN
