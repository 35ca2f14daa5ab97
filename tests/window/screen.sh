#!/usr/bin/env bash
# SCREEN asks the window thread for a framebuffer of another size: the
# client area follows it, the picture is the new framebuffer, and the text
# grid is 80 by 30. A size set in full screen is the window's size when full
# screen ends, and the window is back in its place.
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

start_corvale
read -r _ _ x y < <(window_geometry)
xdotool key F11
wait_until 30 window_size_is 1280 1024 || fail "F11 did not make the window cover the screen"
# A white 4:3 picture between black bars above and below it.
pixel_is() {
    import -window "$win" -depth 8 ppm:"$work/full.ppm"
    [ "$(convert "$work/full.ppm" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')" = "#$3" ]
}
white_picture() { pixel_is 640 16 000000 && pixel_is 640 512 FFFFFF; }
type_line 'SCREEN 800,600: COLOR 0,15: CLS'
wait_until 30 white_picture || fail "SCREEN 800,600 in full screen did not show a white picture between bars"
xdotool key F11
wait_until 30 window_size_is 800 600 || fail "after full screen the client area is not 800x600"
wait_until 30 window_place_is "$x" "$y" ||
    fail "the window came back at $(window_geometry | cut -d' ' -f3,4 | tr ' ' ,), not at $x,$y"
close_window
echo "window screen size: passed"
