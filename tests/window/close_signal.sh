#!/usr/bin/env bash
# SIGTERM to the window host is a close request: the program stops, its
# OUTPUT file is put in place, the snapshots are written, and the process
# ends with status 0, leaving no hidden file behind.
source "$(dirname "$0")/lib.bash" "$@"

start_display 1024x768
cd "$work"
start_corvale
type_line '10 OPEN "O",1,"committed.txt":PRINT #1,"WINDOW"'
type_line '20 GOTO 20'
type_line 'RUN'
writing() { ls -A "$work" | grep -q '^\.committed\.txt\.corvale-'; }
wait_until 60 writing || fail "the program did not open its file"

kill -TERM "$corvale_pid"
wait_until 20 eval '! corvale_running' || fail "SIGTERM did not end the interpreter"
status=0
wait "$corvale_pid" || status=$?
corvale_pid=""
[ "$status" = 0 ] || fail "the interpreter exited with status $status"
[ "$(tr -d '\r' < "$work/committed.txt")" = WINDOW ] || fail "the OUTPUT file was not committed"
writing && fail "a hidden file was left behind"
[ -s "$work/out.png" ] || fail "--png was not written"
echo "window close signal: passed"
