#!/usr/bin/env bash
# The window can be resized: the framebuffer is drawn at the largest whole
# multiple that fits, centred between black bars, and scaled down with its
# shape kept when the window is smaller than it. A framebuffer larger than
# the desktop opens scaled down to fit it.
source "$(dirname "$0")/lib.bash" "$@"

start_display 2560x1700
start_corvale
type_line 'FOR I=1 TO 40: PRINT STRING$(I,65+I MOD 26): NEXT'
xdotool windowsize "$win" 2100 1600
wait_until 30 window_size_is 2100 1600 || fail "the window was not resized to 2100x1600: $(window_geometry)"
steady_screenshot "$work/double.ppm"
xdotool windowsize "$win" 700 500
wait_until 30 window_size_is 700 500 || fail "the window was not resized to 700x500: $(window_geometry)"
steady_screenshot "$work/small.ppm"
type_line 'SCREEN 1280,1024'
wait_until 30 window_size_is 1280 1024 || fail "SCREEN 1280,1024 did not size the window: $(window_geometry)"
close_window
[ "$exit_status" = 0 ] || fail "the interpreter exited with status $exit_status"

# The framebuffer the shots showed is the one before SCREEN: run the same
# lines headless for its picture.
printf 'FOR I=1 TO 40: PRINT STRING$(I,65+I MOD 26): NEXT\r' |
    "$corvale" --headless --data-arena 64 --png "$work/frame.png" --screen "$work/frame.txt" >/dev/null
cursor=(0 "$(wc -l <"$work/frame.txt")" ffffff)
"$picture_compare" "$work/double.ppm" "$work/frame.png" 26 32 2048 1536 "${cursor[@]}" ||
    fail "the 2100x1600 window does not show the framebuffer twice its size, centred"
# Scaled down, 666x500 between bars of 17 pixels: the picture's lit pixels
# stay inside that rectangle and reach near its edges.
lit_box=$(convert "$work/small.ppm" -threshold 0 -format '%@' info: 2>/dev/null)
IFS='x+' read -r w h x y <<<"$lit_box"
((x >= 17 && x + w <= 683 && y >= 0 && y + h <= 500 && h > 400)) ||
    fail "in the 700x500 window the picture lies at $lit_box, not inside 666x500+17+0"
echo "window resize: passed"
