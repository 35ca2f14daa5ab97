#!/usr/bin/env bash
# BEEP rings the terminal's bell (tmux's alert-bell hook sees it); the
# program goes on after the beep's quarter of a second.
source "$(dirname "$0")/lib.bash" "$@"

start_corvale 100 30
tm set-option -g bell-action any
tm set-option -g monitor-bell on
tm set-hook -g alert-bell "run-shell 'touch $work/bell'"
type_line 'BEEP:PRINT "AFTER"'
expect_screen "AFTER"
wait_until 20 test -e "$work/bell" || fail "BEEP rang no bell"
keys C-c
wait_until 20 test -s "$work/status" || fail "Ctrl+C did not end the session"
end_session
echo "terminal bell: passed"
