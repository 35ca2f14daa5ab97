#!/usr/bin/env bash
# Ctrl+V types the clipboard: a two-line program with CR LF line ends is
# stored line by line (one Enter per line end), and a 200-line program, far
# longer than the key queue, arrives whole, as does one of 5 MB (which the
# clipboard's owner hands over in pieces).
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
# 21000 lines of 250 bytes each count themselves; a line lost or cut short
# shows in the count or as an error.
pad=$(printf 'P%.0s' $(seq 1 230))
awk -v pad="$pad" 'BEGIN { for (n = 1; n <= 21000; n++) printf "%d C=C+1:REM %s\r\n", n, substr(pad, 1, 235 - length(n)) }' \
    >"$work/huge.txt"
printf '30000 PRINT "LINES";C\r\n' >>"$work/huge.txt"
size=$(stat -c %s "$work/huge.txt")
((size > 5000000)) || fail "the 5 MB paste is only $size bytes"
start_corvale
xclip -i -selection clipboard <"$work/huge.txt" >/dev/null 2>&1
wait_until 30 clipboard_holds "$work/huge.txt" || fail "the clipboard does not hold the 5 MB text"
xdotool key ctrl+v
# The paste keeps the interpreter busy until all of it has arrived.
interpreter_busy() { (($(interpreter_ticks) >= $(getconf CLK_TCK) / 2)); }
interpreter_settled() {
    local before
    before=$(interpreter_ticks)
    sleep 1
    [ "$(interpreter_ticks)" = "$before" ]
}
wait_until 30 interpreter_busy || fail "the 5 MB paste did not start"
wait_until 100 interpreter_settled || fail "the 5 MB paste did not finish"
type_line 'RUN'
sleep 2
close_window
[ "$exit_status" = 0 ] || fail "the interpreter exited with status $exit_status"
[ "$(grep -c '^LINES' "$work/screen.txt")" = 1 ] && grep -qx 'LINES 21000' "$work/screen.txt" ||
    fail "5 MB pasted: the screen ends with: $(tail -n 4 "$work/screen.txt")"
echo "window paste: passed"
