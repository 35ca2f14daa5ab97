10 N% = 60: DIM A(N%, N%), B(N%, N%), C(N%, N%)
20 FOR I% = 1 TO N%: FOR J% = 1 TO N%
30 A(I%, J%) = (I% + J%) MOD 10 + 0.5: B(I%, J%) = (I% * J%) MOD 7 - 3
40 NEXT J%: NEXT I%
50 T = 0
60 FOR R% = 1 TO 25
70 FOR I% = 1 TO N%: FOR J% = 1 TO N%
80 S = 0
90 FOR K% = 1 TO N%: S = S + A(I%, K%) * B(K%, J%): NEXT K%
100 C(I%, J%) = S
110 NEXT J%: NEXT I%
120 T = T + C(R%, N% + 1 - R%)
130 NEXT R%
140 PRINT C(N%, N%); " "; T
