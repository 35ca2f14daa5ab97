#!/usr/bin/env bash
# A start-up failure in the window mode is shown in a message box titled
# "Corvale BASIC"; once it is answered the process ends with status 1.
source "$(dirname "$0")/../window/lib.bash" "$@"

start_display 1024x768
# More data arena than any machine can commit.
"$corvale" --data-arena 1000000000 >"$work/corvale.out" 2>"$work/corvale.err" &
corvale_pid=$!
wait_until 60 find_window || fail "no message box titled Corvale BASIC appeared"
xdotool windowactivate "$win" 2>/dev/null || true
wait_until 30 window_focused || fail "the message box did not get the focus"
corvale_running || fail "the process did not wait for the message box"
xdotool key Return
wait_until 30 eval '! corvale_running' || fail "the process did not end after the message box"
exit_status=0
wait "$corvale_pid" || exit_status=$?
corvale_pid=""
[ "$exit_status" = 1 ] || fail "exit status $exit_status after a start-up failure, not 1"
grep -qx 'Could not allocate the BASIC data arena.' "$work/corvale.err" ||
    fail "the message is not on standard error: $(cat "$work/corvale.err")"
echo "start-up failure: passed"
