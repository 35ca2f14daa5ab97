#!/usr/bin/env bash
# Ctrl+V types the clipboard: a two-line program with CR LF line ends is
# stored line by line (one Enter per line end), and a 200-line program, far
# longer than the key queue, arrives whole.
source "$(dirname "$0")/lib.bash" "$@"

clipboard_holds() {
    xclip -o -selection clipboard >"$work/clip.out" 2>/dev/null && cmp -s "$work/clip.out" "$1"
}

paste_and_run() {
    # xclip stays behind to serve the selection (until the display ends):
    # keep it off the test's output.
    xclip -i -selection clipboard <"$1" >/dev/null 2>&1
    wait_until 30 clipboard_holds "$1" || fail "the clipboard does not hold $1"
    xdotool key ctrl+v
    type_line 'RUN'
    steady_screenshot "$work/shot.ppm"
    close_window
    [ "$exit_status" = 0 ] || fail "the interpreter exited with status $exit_status"
}

start_display 1024x768

printf '10 PRINT "A"\r\n20 PRINT "B"\r\n' >"$work/two.txt"
start_corvale
paste_and_run "$work/two.txt"
expected='10 PRINT "A"
20 PRINT "B"
RUN
A
B
Ready.'
[ "$(tail -n 6 "$work/screen.txt")" = "$expected" ] ||
    fail "two pasted lines: the screen ends with: $(tail -n 6 "$work/screen.txt")"

# Lines 1 to 199 add their own numbers (19900 in all), line 200 prints the
# sum: a lost or damaged line shows in the sum or as an error.
for n in $(seq 1 199); do printf '%d S=S+%d:REM pasted line %d of 200\r\n' "$n" "$n" "$n"; done >"$work/long.txt"
printf '200 PRINT "SUM";S\r\n' >>"$work/long.txt"
start_corvale
paste_and_run "$work/long.txt"
expected='200 PRINT "SUM";S
RUN
SUM 19900
Ready.'
[ "$(tail -n 4 "$work/screen.txt")" = "$expected" ] ||
    fail "200 pasted lines: the screen ends with: $(tail -n 4 "$work/screen.txt")"
echo "window paste: passed"
