#!/usr/bin/env bash
# When the display goes away under a waiting interpreter, the process ends
# (the X library exits) instead of hanging in its exit.
source "$(dirname "$0")/lib.bash" "$@"

start_display 1024x768
start_corvale
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
wait_until 20 eval '! corvale_running' || fail "the interpreter did not end after the display went away"
exit_status=0
wait "$corvale_pid" || exit_status=$?
corvale_pid=""
[ "$exit_status" != 0 ] || fail "losing the display ended the interpreter with status 0"
echo "window display lost: passed"
