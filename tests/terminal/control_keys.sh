#!/usr/bin/env bash
# Ctrl+Z and Ctrl+\ are keys in the terminal, not signals that would stop or
# end the interpreter under its drawn screen; a paste whose end marker never
# comes stops being a paste after a second without input, so Esc breaks
# again; Ctrl+C ends the session with exit status 0.
source "$(dirname "$0")/lib.bash" "$@"

start_corvale 132 50
interpreter() { pgrep -P "$(pane '#{pane_pid}')" -x corvale; }
pid=$(interpreter)
type_line '10 N=N+1:GOTO 10'
type_line 'RUN'
keys C-z
keys 'C-\'
sleep 0.5
state=$(ps -o stat= -p "$pid" | tr -d ' ')
case $state in
  T*|'') fail "Ctrl+Z or Ctrl+\\ stopped or ended the interpreter (state '$state')" ;;
esac
keys Escape
expect_screen 'Break in 10'

# The start of a bracketed paste, and no end.
tm send-keys -H 1b 5b 32 30 30 7e
tm send-keys -l -- 'PRINT 6*7'
expect_screen 'PRINT 6*7'
sleep 1.5
keys Enter
expect_screen '42'
type_line 'RUN'
sleep 0.3
keys Escape
wait_until 20 rows_with 'Break in 10' 2 || fail "Esc did not break after a paste that never ended"

keys C-c
wait_until 20 test -s "$work/status" || fail "Ctrl+C did not end the session"
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status")"
echo "terminal control keys: passed"
