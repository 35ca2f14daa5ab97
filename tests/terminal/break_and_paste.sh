#!/usr/bin/env bash
# Esc breaks a running loop; a bracketed paste of 200 lines, far longer
# than the key queue, arrives whole and in order, each line end as Enter.
source "$(dirname "$0")/lib.bash" "$@"

start_corvale 132 50
type_line '10 N=N+1:GOTO 10'
type_line 'RUN'
sleep 0.2
keys Escape
expect_screen 'Break in 10'
type_line 'PRINT N>0'
expect_screen '-1'

type_line 'NEW'
# Lines 1 to 199 add their own numbers (19900 in all), line 200 prints the
# sum: a lost or damaged line shows in the sum or as an error.
for n in $(seq 1 199); do printf '%d S=S+%d:REM pasted line %d of 200\n' "$n" "$n" "$n"; done >"$work/long.txt"
printf '200 PRINT "SUM";S\n' >>"$work/long.txt"
tm load-buffer "$work/long.txt"
tm paste-buffer -p
expect_screen '200 PRINT "SUM";S'
type_line 'CLS'
type_line 'RUN'
expect_screen 'SUM 19900'
screen_has 'Syntax' && fail "a pasted line arrived damaged"
echo "terminal break and paste: passed"
