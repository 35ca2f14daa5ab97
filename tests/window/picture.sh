#!/usr/bin/env bash
# A program typed and run in the window: the window shows exactly the
# framebuffer the session ends with (as --png writes it); F11 shows the same
# picture scaled onto the whole 1920x1080 screen, 1440x1080 between black
# bars, and F11 again brings the window back to its size and place with the
# framebuffer unchanged.
source "$(dirname "$0")/lib.bash" "$@"

start_display 1920x1080
start_corvale
read -r width height x y < <(window_geometry)
[ "$width $height" = "1024 768" ] || fail "the client area is ${width}x$height, not 1024x768"

# The shot is taken once the cursor stands where the session leaves it,
# eight rows below the typing, so that it never catches the session half done.
shot_cursor_row() { steady_screenshot "$work/windowed.ppm" && cursor_row "$work/windowed.ppm"; }
cursor_shown() { first_row=$(shot_cursor_row) && [ -n "$first_row" ]; }
wait_until 30 cursor_shown || fail "the editor's cursor did not appear"
type_line '10 FOR I=1 TO 5:PRINT I*I:NEXT'
type_line 'RUN'
cursor_in_row() { [ "$(shot_cursor_row)" = "$1" ]; }
wait_until 60 cursor_in_row $((first_row + 8)) ||
    fail "the cursor is in row $(cursor_row "$work/windowed.ppm"), not $((first_row + 8)), after RUN"

xdotool key F11
wait_until 30 window_size_is 1920 1080 || fail "F11 did not make the window cover the screen"
steady_screenshot "$work/full.ppm"
xdotool key F11
wait_until 30 window_size_is 1024 768 || fail "F11 again did not give the window back its size"
# The window manager may restore the size before it has moved the window.
wait_until 30 window_place_is "$x" "$y" ||
    fail "the window came back at $(window_geometry | cut -d' ' -f3,4 | tr ' ' ,), not at $x,$y"
steady_screenshot "$work/back.ppm"

close_window
[ "$exit_status" = 0 ] || fail "the interpreter exited with status $exit_status"

expected='10 FOR I=1 TO 5:PRINT I*I:NEXT
RUN
 1
 4
 9
 16
 25
Ready.'
[ "$(tail -n 8 "$work/screen.txt")" = "$expected" ] ||
    fail "the typed session did not run; the screen ends with: $(tail -n 8 "$work/screen.txt")"

# The editor's cursor stood in the row after "Ready." while the shots were
# taken, in the default foreground colour.
cursor=(0 "$(wc -l <"$work/screen.txt")" ffffff)
"$picture_compare" "$work/windowed.ppm" "$work/out.png" 0 0 1024 768 "${cursor[@]}" ||
    fail "the window does not show the framebuffer"
"$picture_compare" "$work/full.ppm" "$work/out.png" 240 0 1440 1080 "${cursor[@]}" ||
    fail "full screen does not show the framebuffer letterboxed"
"$picture_compare" "$work/back.ppm" "$work/out.png" 0 0 1024 768 "${cursor[@]}" ||
    fail "after full screen the window does not show the same framebuffer"
echo "window picture: passed"
