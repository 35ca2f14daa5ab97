#!/usr/bin/env bash
# At "Ready." with nothing happening the process uses under 2% of one core
# over 5 s; at an INPUT prompt the cursor blinks in its cell (shots taken
# in a row differ in that cell only, and do differ); "café" typed there is
# stored in the font's code page, é as the byte 0x82.
source "$(dirname "$0")/lib.bash" "$@"

start_display 1280x1024
CORVALE_CURSOR_BLINK=1 start_corvale
sleep 2  # start-up is done, the banner painted

process_ticks() { awk '{print $14 + $15}' "/proc/$corvale_pid/stat"; }
before=$(process_ticks)
sleep 5
used=$(($(process_ticks) - before))
per_mille=$((used * 1000 / (5 * $(getconf CLK_TCK))))
echo "idle at Ready.: $used clock ticks in 5 s (${per_mille} per mille of one core)"
# Under Wine the figure holds Wine's own cost of turning each repaint into X
# calls, which alone comes to 1.5 to 2% here: it is shown, and held to the
# limit only for the native host.
if [ -n "${WINEPREFIX:-}" ]; then
  echo "(under Wine the idle figure is shown, not held to the limit)"
else
  ((per_mille < 20)) || fail "the idle interpreter used ${per_mille} per mille of a core, not under 20"
fi

type_line 'INPUT "NAME";A$'
sleep 1
# The prompt "NAME? " leaves the cursor in column 6; the cursor's blink is
# the only change between shots, and shots a quarter to half a second apart
# catch it both on and off.
import -window "$win" -depth 8 ppm:"$work/first.ppm"
changed_box=""
for shot in 1 2 3 4 5 6 7 8; do
    sleep 0.2
    import -window "$win" -depth 8 ppm:"$work/shot.ppm"
    box=$(convert "$work/first.ppm" "$work/shot.ppm" -compose difference -composite -threshold 0 \
        -format '%@' info: 2>/dev/null)
    differing=$(compare -metric AE "$work/first.ppm" "$work/shot.ppm" null: 2>&1 || true)
    [ "$differing" = 0 ] && continue
    changed_box=$box
    # WIDTHxHEIGHT+X+Y inside the cell of column 6 of one text row.
    IFS='x+' read -r w h x y <<<"$box"
    ((x >= 48 && x + w <= 56 && y % 16 + h <= 16)) ||
        fail "shots at the INPUT prompt differ in $box, not only in the cursor's cell"
done
[ -n "$changed_box" ] || fail "the cursor did not blink at the INPUT prompt: all shots alike"
echo "the cursor blinks in $changed_box"

xdotool type --delay 50 'café'
xdotool key Return
type_line 'PRINT LEN(A$);ASC(MID$(A$,4))'
sleep 1
close_window
[ "$exit_status" = 0 ] || fail "the interpreter exited with status $exit_status"
grep -q "$(printf 'NAME? caf\202')" "$work/screen.txt" ||
    fail "café was not stored as code page 437: $(grep NAME "$work/screen.txt" | od -c | head -3)"
grep -qx ' 4  130' "$work/screen.txt" || fail "A\$ is not 4 long ending in 130: $(tail -n 3 "$work/screen.txt")"
echo "window idle and cursor: passed"
