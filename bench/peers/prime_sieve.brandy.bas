10 REM A BBC BASIC FOR loop runs at least once, so the marking loop is
11 REM entered only for primes up to 4095 (the others mark nothing).
20 DIM F%(8190)
30 T% = 0
40 FOR R% = 1 TO 300
50 C% = 0
60 FOR I% = 2 TO 8190: F%(I%) = 1: NEXT I%
70 FOR I% = 2 TO 8190
80 IF F%(I%) = 0 THEN 110
90 C% = C% + 1
100 IF I% <= 4095 THEN FOR K% = I% + I% TO 8190 STEP I%: F%(K%) = 0: NEXT K%
110 NEXT I%
120 T% = T% + C%
130 NEXT R%
140 PRINT C%; " "; T%
