#!/usr/bin/env bash
# Sound in the window, through SDL's disk audio driver (which writes what
# the device plays to a file), its dummy one, a driver that is missing and
# whatever the system offers (on a machine without a sound card, nothing):
# a tune reaches the device and the --audio file alike, nothing is said
# about the devices that could not be had, and foreground PLAY
# takes as long as its notes with a device or without one. A stand-alone
# program's background tune plays to its end before its window closes.
# Under Wine (a third argument starts executables) there is no disk
# driver: the --audio file, the timing and the stand-alone program's end
# are checked.
source "$(dirname "$0")/lib.bash" "$@"
launcher=${3:-}
wav_notes=$(dirname "$picture_compare")/wav_notes

# The rounded pitches of a WAV file's notes, or (raw_pitches) of the bare
# samples the disk driver wrote.
wav_pitches() { "$wav_notes" "$@" | tail -n +2 | awk '{printf "%d ", $3 + 0.5} END {print ""}'; }
raw_pitches() { wav_pitches --raw "$1"; }

cat >"$work/tune.bas" <<BAS
10 T=TIMER:PLAY "T240 L8 CDEG"
20 OPEN "$work/done" FOR OUTPUT AS #1:PRINT #1, INT((TIMER-T)*10+.5)/10:CLOSE #1
BAS
tune="523 587 659 784 "
start_display 1024x768

for driver in disk dummy nosuchdriver ""; do
    rm -f "$work/done" "$work/disk.raw"
    SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE=$work/disk.raw start_corvale --audio "$work/window.wav" "$work/tune.bas"
    wait_until 30 test -s "$work/done" || fail "the tune did not end ($driver)"
    [ "$(tr -d '\r\n ' <"$work/done")" = .5 ] || fail "PLAY took $(cat "$work/done") s, not .5 ($driver)"
    close_window
    [ "$exit_status" = 0 ] || fail "the interpreter exited with status $exit_status ($driver)"
    [ -n "$launcher" ] || [ ! -s "$work/corvale.err" ] || fail "the audio device's search was reported ($driver)"
    [ "$(wav_pitches "$work/window.wav")" = "$tune" ] || fail "--audio recorded $(wav_pitches "$work/window.wav") ($driver)"
done
# The device got the tune as well.
if [ -z "$launcher" ]; then
    rm -f "$work/disk.raw" "$work/done"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/disk.raw start_corvale "$work/tune.bas"
    wait_until 30 test -s "$work/done" || fail "the tune did not end"
    close_window
    [ "$(raw_pitches "$work/disk.raw")" = "$tune" ] || fail "the device played $(raw_pitches "$work/disk.raw")"
fi

# A stand-alone program that queues its tune in the background and ends.
printf '10 PLAY "MB T240 L8 CDEG"\nCREATEEXE "%s"\n' "$work/tune" | "$corvale" --headless --data-arena 64 >/dev/null 2>&1
rm -f "$work/disk.raw"
if [ -n "${WINEPREFIX:-}" ]; then wineserver -k 2>/dev/null || true; fi
started=$(date +%s%N)
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/disk.raw ${launcher:+"$launcher"} "$work/tune.exe" \
    >"$work/corvale.out" 2>"$work/corvale.err" &
corvale_pid=$!
wait_until 60 eval '! corvale_running' || fail "the stand-alone program did not end"
wait "$corvale_pid" || fail "the stand-alone program exited with status $?"
corvale_pid=""
(($(date +%s%N) - started >= 500000000)) || fail "the stand-alone program ended before its tune"
if [ -z "$launcher" ]; then
    [ "$(raw_pitches "$work/disk.raw")" = "$tune" ] || fail "the stand-alone program played $(raw_pitches "$work/disk.raw")"
fi
echo "sound in the window: passed"
