#!/usr/bin/env bash
# A window destroyed by the window system, not closed through the window
# manager, ends the interpreter as a close does: the program sees a break,
# the snapshots are written, a file it wrote is complete, and the exit
# status is 0 (no X error).
source "$(dirname "$0")/lib.bash" "$@"

destroy_window=$(dirname "$picture_compare")/destroy_window
start_display 1024x768
start_corvale
type_line "OPEN \"O\", #1, \"$work/left.txt\": PRINT #1, \"WRITTEN\""
type_line '10 GOTO 10'
type_line 'RUN'
half_second=$(($(getconf CLK_TCK) / 2))
looping() { (($(interpreter_ticks) >= half_second)); }
wait_until 60 looping || fail "the program does not seem to run"
"$destroy_window" "$win"
wait_until 20 eval '! corvale_running' || fail "the interpreter did not end after its window was destroyed"
exit_status=0
wait "$corvale_pid" || exit_status=$?
corvale_pid=""
[ "$exit_status" = 0 ] || fail "the interpreter exited with status $exit_status after its window was destroyed"
! grep -q 'X Error' "$work/corvale.err" || fail "an X error reached the terminal: $(cat "$work/corvale.err")"
grep -qx 'Break in 10' "$work/screen.txt" || fail "no break was reported: $(tail -n 3 "$work/screen.txt")"
[ -s "$work/out.png" ] || fail "the picture snapshot was not written"
[ "$(tr -d '\r' <"$work/left.txt")" = WRITTEN ] || fail "the open file holds: $(od -c "$work/left.txt" | head -2)"
echo "window destroyed: passed"
