#!/usr/bin/env bash
# What the window library prints while it opens the window (here libwayland
# on a missing XDG_RUNTIME_DIR, tried before X) does not reach the user's
# terminal when the window opens, and does when no window can be opened.
source "$(dirname "$0")/lib.bash" "$@"

start_display 1024x768
unset XDG_RUNTIME_DIR
SDL_VIDEODRIVER=wayland,x11 WAYLAND_DISPLAY=wayland-0 start_corvale
close_window
[ "$exit_status" = 0 ] || fail "the interpreter exited with status $exit_status"
[ ! -s "$work/corvale.err" ] || fail "the window opened, yet the terminal got: $(cat "$work/corvale.err")"

echo 'PRINT "HEADLESS"' | SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=wayland-0 DISPLAY= \
    "$corvale" --data-arena 64 >"$work/headless.out" 2>"$work/headless.err" || true
grep -q 'XDG_RUNTIME_DIR' "$work/headless.err" ||
    fail "no window opened, and the library's reason was not shown: $(cat "$work/headless.err")"
grep -q 'running headless' "$work/headless.err" || fail "the fall-back was not announced: $(cat "$work/headless.err")"
echo "window quiet start: passed"
