#!/usr/bin/env bash
# A terminal smaller than the screen shows the part around the cursor and
# says so on its last line; a resize is followed. Ctrl+C ends the session
# and gives the terminal back as it was, and so does a fatal signal.
source "$(dirname "$0")/lib.bash" "$@"

start_corvale 80 24
expect_screen 'Rows 1-23, columns 1-80 of the 128x48 screen; the terminal is 80x24'
[ "$(pane '#{alternate_on}')" = 1 ] || fail "the alternate screen is not in use"
# Forty lines of output push the cursor to the screen's lower part.
type_line 'FOR I=1 TO 40:PRINT "LINE";I:NEXT'
expect_screen 'Rows 26-48, columns 1-80'
# The status line can change before the last lines are drawn.
line_40_in_sight() { screen_row 21 | grep -qF 'LINE 40'; }
wait_until 20 line_40_in_sight || fail "LINE 40 is not in sight"
expect_row 22 'Ready.'
screen_row 23 | grep -q '^$' || fail "the cursor row is not the last shown: $(screen_row 23)"
# The cursor goes right, past column 80: the view follows it.
keys Up
for _ in $(seq 90); do keys Right; done
expect_screen 'columns 12-91'

tm resize-window -x 132 -y 50
wait_until 20 eval '! screen_has "the terminal is"' || fail "the status line stayed after the resize"
expect_screen 'LINE 40'
[ "$(screen_text | grep -c '^LINE')" = 40 ] || fail "the whole screen is not shown"

keys C-c
wait_until 20 test -s "$work/stty.after" || fail "Ctrl+C did not end the session"
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status")"
cmp -s "$work/stty.before" "$work/stty.after" || fail "the terminal settings were not restored"
[ "$(pane '#{alternate_on}')" = 0 ] || fail "the alternate screen is still in use"
grep -q '^LINE 40' "$work/screen.txt" || fail "--screen was not written"
end_session

# A fatal signal gives the terminal back too.
for signal in TERM SEGV; do
    start_corvale 100 30
    [ "$(pane '#{alternate_on}')" = 1 ] || fail "the alternate screen is not in use"
    rm -f "$work/stty.after"
    kill "-$signal" "$(pgrep -P "$(pane '#{pane_pid}')" -x corvale)"
    wait_until 20 test -s "$work/stty.after" || fail "SIG$signal did not end the session"
    cmp -s "$work/stty.before" "$work/stty.after" || fail "SIG$signal: the terminal settings were not restored"
    [ "$(pane '#{alternate_on}')" = 0 ] || fail "SIG$signal: the alternate screen is still in use"
    end_session
done
echo "terminal resize and exit: passed"
