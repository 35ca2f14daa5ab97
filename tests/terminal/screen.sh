#!/usr/bin/env bash
# COLOR and LOCATE: the character lands at the cell LOCATE names, in its
# colours, as 24-bit colour or, where the terminal names only 256 colours,
# the nearest of those. SCREEN's new size is followed. TERM=dumb stays
# with the transcript.
source "$(dirname "$0")/lib.bash" "$@"

coloured_x() { tm capture-pane -e -p | sed -n 10p; }
show_x() {
    type_line 'CLS:COLOR 14,1:LOCATE 10,20:PRINT "X":COLOR 15,0'
    expect_row 10 "$(printf '%19sX' '')"
}

start_corvale 132 50 COLORTERM=truecolor
show_x
coloured_x | grep -qF $'\e[38;2;255;255;85m\e[48;2;0;0;170mX' ||
    fail "X is not yellow on blue: $(coloured_x | cat -v)"
# The rest of the row keeps the screen's black. The painter leaves the pen's
# foreground alone for blanks, so the foreground after X (if any) is
# whichever the frames the painter happened to draw left there.
coloured_x | grep -qE $'X(\e\[38;2;[0-9;]*m)?\e\[48;2;0;0;0m' || fail "after X: $(coloured_x | cat -v)"
# A graphics statement changes pixels, not the text screen; the PNG has them.
type_line 'SCREEN 640,480:PRINT "SMALL"'
expect_row 1 'SMALL'
keys C-c
wait_until 20 test -s "$work/status" || fail "Ctrl+C did not end the session"
[ -s "$work/out.png" ] || fail "no PNG written"
end_session

start_corvale 132 50 TERM=xterm-256color COLORTERM=
show_x
coloured_x | grep -qF $'\e[38;5;227m\e[48;5;19mX' || fail "256 colours: $(coloured_x | cat -v)"
end_session

# A terminal that cannot place the cursor gets the transcript instead.
start_corvale 100 30 TERM=dumb
expect_screen 'running headless'
[ "$(pane '#{alternate_on}')" = 0 ] || fail "TERM=dumb: the screen was taken over"
echo "terminal screen: passed"
