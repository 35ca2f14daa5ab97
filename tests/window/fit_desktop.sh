#!/usr/bin/env bash
# On a desktop smaller than the framebuffer the window opens scaled down to
# the work area, its shape kept: SCREEN 1280,1024 on a 1024x768 display.
source "$(dirname "$0")/lib.bash" "$@"

start_display 1024x768
start_corvale
type_line 'SCREEN 1280,1024: PRINT "FITS"'
fitted() {
    read -r width height _ _ < <(window_geometry)
    ((width < 1024 && height < 768 && width * 4 - height * 5 <= 5 && height * 5 - width * 4 <= 5))
}
wait_until 30 fitted || fail "the 1280x1024 framebuffer opened a ${width}x$height window, not one fitted 5:4 into the desktop"
echo "the 1280x1024 framebuffer fits in a ${width}x$height window"
close_window
[ "$exit_status" = 0 ] || fail "the interpreter exited with status $exit_status"
[ "$(head -n 1 "$work/screen.txt")" = FITS ] || fail "the screen starts with: $(head -n 1 "$work/screen.txt")"
echo "window fit to the desktop: passed"
