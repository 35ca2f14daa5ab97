#!/usr/bin/env bash
# Keys in the window as the key table gives them: Tab, F12 and left-Alt
# letters type nothing; Control+H is a backspace and Control+M an Enter;
# Control+Backspace types character 127.
source "$(dirname "$0")/lib.bash" "$@"

start_display 1024x768
start_corvale
xdotool type --delay 15 -- 'PRINT "AB'
xdotool key alt+x Tab F12 ctrl+h
xdotool type --delay 15 -- 'C"'
xdotool key ctrl+m
xdotool type --delay 15 -- 'REM X'
xdotool key ctrl+BackSpace Return
steady_screenshot "$work/shot.ppm"
close_window
[ "$exit_status" = 0 ] || fail "the interpreter exited with status $exit_status"

expected=$(printf 'PRINT "AC"\nAC\nReady.\nREM X\177\nReady.')
[ "$(tail -n 5 "$work/screen.txt")" = "$expected" ] ||
    fail "the screen ends with: $(tail -n 5 "$work/screen.txt" | od -c)"
echo "window keys: passed"
