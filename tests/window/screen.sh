#!/usr/bin/env bash
# SCREEN asks the window thread for a framebuffer of another size: the
# client area follows it, the picture is the new framebuffer, and the text
# grid is 80 by 30.
source "$(dirname "$0")/lib.bash" "$@"

start_display 1280x1024
start_corvale
type_line 'SCREEN 640,480: PRINT TXTMAXX;TXTMAXY: FOR I=1 TO 20: PRINT STRING$(70,219): NEXT'
wait_until 30 window_size_is 640 480 || fail "SCREEN 640,480 did not make the client area 640x480"
steady_screenshot "$work/small.ppm"
close_window
[ "$exit_status" = 0 ] || fail "the interpreter exited with status $exit_status"

[ "$(head -n 1 "$work/screen.txt")" = ' 80  30' ] ||
    fail "the screen starts with: $(head -n 1 "$work/screen.txt")"
[ "$(wc -l <"$work/screen.txt")" = 22 ] || fail "the screen has $(wc -l <"$work/screen.txt") rows, not 22"
"$picture_compare" "$work/small.ppm" "$work/out.png" 0 0 640 480 0 22 ffffff ||
    fail "the window does not show the 640x480 framebuffer"
echo "window screen size: passed"
