10 REM WHILE ends with ENDWHILE here; the words are built and sorted as in ours.
30 N% = 2000: L% = 8: DIM W$(N%), A$(N%): X% = 1
40 FOR I% = 1 TO N%: S$ = ""
50 FOR J% = 1 TO L%: X% = (X% * 75 + 74) MOD 65537: S$ = S$ + CHR$(65 + X% MOD 26): NEXT J%
60 W$(I%) = S$: NEXT I%
70 FOR R% = 1 TO 40
80 FOR I% = 1 TO N%: A$(I%) = W$(I%): NEXT I%
90 G% = N% DIV 2
100 WHILE G% > 0
110 FOR I% = G% + 1 TO N%
120 T$ = A$(I%): J% = I%
130 IF J% <= G% THEN 160
140 IF A$(J% - G%) <= T$ THEN 160
150 A$(J%) = A$(J% - G%): J% = J% - G%: GOTO 130
160 A$(J%) = T$
170 NEXT I%
180 G% = G% DIV 2
190 ENDWHILE
200 NEXT R%
210 PRINT A$(1); " "; A$(N% DIV 2); " "; A$(N%)
