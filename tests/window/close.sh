#!/usr/bin/env bash
# Closing the window while 10 GOTO 10 runs stops the program and ends the
# process within about two seconds.
source "$(dirname "$0")/lib.bash" "$@"

start_display 1024x768
start_corvale
type_line '10 GOTO 10'
type_line 'RUN'

# The loop runs once the interpreter thread keeps the processor busy: half a
# second of its own processor time.
half_second=$(($(getconf CLK_TCK) / 2))
looping() { (($(interpreter_ticks) >= half_second)); }
wait_until 60 looping || fail "the program does not seem to run"

close_window
echo "the process ended ${close_ms} ms after the close"
((close_ms <= 3000)) || fail "closing took ${close_ms} ms"
[ "$exit_status" = 0 ] || fail "the interpreter exited with status $exit_status"
# The program saw the stop as a break, so the interpreter ended in order.
grep -qx 'Break in 10' "$work/screen.txt" || fail "no break was reported: $(tail -n 3 "$work/screen.txt")"
echo "window close: passed"
