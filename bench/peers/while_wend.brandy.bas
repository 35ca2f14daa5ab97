10 REM WHILE ends with ENDWHILE here; 32-bit integer variables.
30 T% = 0: R% = 0
40 FOR K% = 1 TO 30
50 WHILE R% < 10000 * K%
60 N% = 10
70 WHILE N% > 0
80 T% = T% + N%: N% = N% - 1
90 ENDWHILE
100 R% = R% + 1
110 ENDWHILE
120 NEXT K%
130 PRINT T%; " "; R%
