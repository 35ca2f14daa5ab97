#!/usr/bin/env bash
# A stand-alone executable opens its window with no banner and no prompt,
# shows its program's output, and closes by itself when the program ends,
# with exit status 0 and nothing written to the terminal.
source "$(dirname "$0")/lib.bash" "$@"
launcher=${3:-}  # what starts an executable of another system (wine)

printf '10 PRINT "HELLO ";COMMANDLINEARG$(1)\n20 IF INKEY$="" THEN 20\nCREATEEXE "%s"\n' "$work/hello" |
    "$corvale" --headless --data-arena 64 >"$work/create.out" 2>&1
# (Under a launcher the file need not carry permission bits.)
[ -f "$work/hello.exe" ] && { [ -n "$launcher" ] || [ -x "$work/hello.exe" ]; } || fail "CREATEEXE wrote no executable: $(cat "$work/create.out")"

# Under Wine, the server that the headless run started without a display
# would linger and be joined by the windowed program: it is ended first.
if [ -n "${WINEPREFIX:-}" ]; then wineserver -k 2>/dev/null || true; fi
start_display 1024x768
${launcher:+"$launcher"} "$work/hello.exe" WINDOW >"$work/corvale.out" 2>"$work/corvale.err" &
corvale_pid=$!
wait_until 60 find_window || fail "no window titled Corvale BASIC appeared"
xdotool windowactivate "$win" 2>/dev/null || true
wait_until 30 window_focused || fail "the window did not get the focus"

# The program's one line of text is on the top text row and nothing else
# is drawn: no banner above it, no "Ready." below it. The window shows
# black until the program has printed, which takes a while under load.
brightest() { convert "$work/shot.ppm" -crop "$1" +repage -format '%[fx:maxima]' info:; }
text_shown() { steady_screenshot "$work/shot.ppm" && [ "$(brightest 1024x16+0+0)" = 1 ]; }
wait_until 60 text_shown || fail "the program's text is not on the top row"
[ "$(brightest 1024x752+0+16)" = 0 ] || fail "something besides the program's line is drawn"
corvale_running || fail "the program did not wait for its key"

# The key goes to whatever has the focus (the window, as checked above), as
# the other sessions type: an event sent to the window by id fails at times
# (BadWindow from XSendEvent, under Wine always).
xdotool key q
wait_until 30 eval '! corvale_running' || fail "the window did not close when the program ended"
exit_status=0
wait "$corvale_pid" || exit_status=$?
corvale_pid=""
[ "$exit_status" = 0 ] || fail "the stand-alone program exited with status $exit_status"
[ ! -s "$work/corvale.out" ] || fail "the windowed program wrote to the terminal: $(cat "$work/corvale.out")"
echo "packed program in its window: passed"
