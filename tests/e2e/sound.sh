#!/usr/bin/env bash
# Sound, measured in the --audio WAV file: each session's notes (first
# sample, samples, Hz) as wav_notes lists them, against the lengths and
# pitches the statements ask for. A note's measured length falls short of
# its sound by the few quiet samples of its fade in and out. An optional
# third argument starts the interpreter (wine for the Windows build).
set -u
binary=$(realpath "$1")
wav_notes=$(realpath "$2")
launcher=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Runs the typed lines of $1 with --audio; the transcript from the first
# "Ready." goes to out, the notes to notes (without the header line).
session() {
  printf '%b' "$1" | ${launcher:+"$launcher"} "$binary" --headless --data-arena 64 --audio sound.wav > raw 2> err ||
    fail "exit status $? for: $1 ($(cat err))"
  sed -n '/^Ready\.$/,$p' raw | tr -d '\r' > out
  "$wav_notes" sound.wav > all_notes || fail "sound.wav is not a 16-bit mono WAV file"
  tail -n +2 all_notes > notes
}

# Every note of the session: count, and each "samples Hz" within tolerance
# (samples within 20, Hz within 0.5%). Expected notes: "samples Hz ..." pairs.
expect_notes() {  # description, expected pairs
  local expected
  expected=$(printf '%s\n' $2 | paste -d' ' - -)
  if ! paste -d' ' notes <(printf '%s\n' "$expected") | awk -v want="$(printf '%s\n' "$expected" | wc -l)" '
      { n++; if (NF != 5) bad = 1; else if ($2 > $4 || $2 < $4 - 20 || ($5 > 0 ? ($3 < $5 * 0.995 || $3 > $5 * 1.005) : $3 != 0)) bad = 1 }
      END { exit (bad || n != want) }'; then
    fail "$1"; echo "expected (samples Hz):"; echo "$expected"; echo "measured (start samples Hz):"; cat notes
  fi
}

# The gap between note i's end and note i+1's start, in samples.
gap_after() { awk -v i="$1" 'NR == i { end = $1 + $2 } NR == i + 1 { print $1 - end }' notes; }

expect_out() {  # description, expected transcript
  [ "$(cat out)" = "$2" ] || { fail "$1"; echo "expected:"; echo "$2"; echo "transcript:"; cat out; }
}

# BEEP: 800 Hz for a quarter of a second.
session 'BEEP\n'
expect_notes "BEEP" "11025 800"

# A SOUND sweep: 0.2 s each (3.64 ticks), one after the other with no gap.
session 'FOR F=200 TO 1800 STEP 400:SOUND F,3.64:NEXT\nSOUND 37,9.1\nSOUND 9000,1.82\n'
expect_notes "SOUND sweep" "8820 200 8820 600 8820 1000 8820 1400 8820 1800 22050 37 4410 9000"
[ "$(gap_after 1)" -lt 20 ] || fail "the sweep's notes are not joined: gap $(gap_after 1)"

# SOUND goes on at once while its tone plays; the next SOUND waits for the
# one playing; a duration of 0 silences what is queued.
session 'T=TIMER:SOUND 440,9.1:PRINT INT((TIMER-T)*10):SOUND 440,9.1:SOUND 440,91:PRINT INT((TIMER-T)*10+.5)/10;PLAY(0):SOUND 440,0:PRINT PLAY(0)\n'
expect_out "SOUND goes on while it plays" "$(printf 'Ready.\nT=TIMER:SOUND 440,9.1:PRINT INT((TIMER-T)*10):SOUND 440,9.1:SOUND 440,91:PRINT INT((TIMER-T)*10+.5)/10;PLAY(0):SOUND 440,0:PRINT PLAY(0)\n 0 \n .5  2 \n 0 \nReady.')"
[ "$(awk '{n += $2} END {print n}' notes)" -lt 50000 ] || fail "SOUND 440,0 did not silence the tone: $(cat notes)"

# PLAY at two tempos: T120 L4 notes last 0.5 s, T200 L8 notes 0.15 s; MN
# sounds 7/8 of each, ML all of it, MS 3/4. Octave 4 starts an octave above
# middle C; > and < move by an octave.
session 'T=TIMER:PLAY "T120 L4 CDEFG":PRINT INT((TIMER-T)*10+.5)/10\nPLAY "T200 L8 ML C MS C MN C > C << C"\n'
expect_notes "PLAY T120 L4 and T200 L8" \
  "19294 523.25 19294 587.33 19294 659.26 19294 698.46 19294 783.99 6615 523.25 4961 523.25 5788 523.25 5788 1046.5 5788 261.63"
expect_out "foreground PLAY takes 2.5 s" "Ready.
T=TIMER:PLAY \"T120 L4 CDEFG\":PRINT INT((TIMER-T)*10+.5)/10
 2.5 
Ready.
PLAY \"T200 L8 ML C MS C MN C > C << C\"
Ready."

# Lengths after the note, dots, N, sharps and flats; PLAY keeps its state
# from one statement to the next.
session 'PLAY "T120 O3 A2 A8. A4.. N46 C#16 D- E-32"\nPLAY "F+4"\n'
expect_notes "lengths, dots, N and accidentals" \
  "38588 440 14470 440 43411 440 19294 440 4823 277.18 19294 277.18 2412 311.13 19294 369.99"

# Rests: P, N0 and SOUND 32767 keep their time, silent.
session 'PLAY "T120 L4 ML C P4 C N0 C P8. C"\nSOUND 500,9.1:SOUND 32767,9.1:SOUND 500,9.1\n'
expect_notes "rests" "22050 523.25 22050 523.25 22050 523.25 22050 523.25 22050 500 22050 500"
for i in 1 2 3; do
  g=$(gap_after $i); want=(0 22050 22050 16538); [ "$g" -ge "${want[$i]}" ] && [ "$g" -le $((${want[$i]} + 20)) ] || fail "rest $i lasts $g samples, not ${want[$i]}"
done
g=$(gap_after 5); [ "$g" -ge 22050 ] && [ "$g" -le 22070 ] || fail "SOUND 32767 rests $g samples, not 22050"

# Background music: the program prints while the notes play; PLAY(n) says
# how many are left; the statement itself returns at once.
session '10 T=TIMER:PLAY "MB T120 L4 CDE":PRINT INT(TIMER-T);PLAY(0)\n20 FOR I=1 TO 3:PRINT "working";I:NEXT\n30 IF PLAY(0)>0 THEN 30\n40 PRINT "done";PLAY(0);INT((TIMER-T)*10+.5)/10\nRUN\n'
expect_notes "MB notes" "19294 523.25 19294 587.33 19294 659.26"
expect_out "MB transcript" "$(printf 'Ready.\n10 T=TIMER:PLAY "MB T120 L4 CDE":PRINT INT(TIMER-T);PLAY(0)\n20 FOR I=1 TO 3:PRINT "working";I:NEXT\n30 IF PLAY(0)>0 THEN 30\n40 PRINT "done";PLAY(0);INT((TIMER-T)*10+.5)/10\nRUN\n 0  3 \nworking 1 \nworking 2 \nworking 3 \ndone 0  1.5 \nReady.')"

# More than 32 background notes: the statement waits for room.
# (Nine notes of 0.059 s must end before the fortieth finds room.)
session 'T=TIMER:PLAY "MB T255 L16 "+STRING$(40,"C"):PRINT PLAY(0)>=30;INT((TIMER-T)*100)>=47\n'
count=$(wc -l < notes)
[ "$count" = 40 ] || fail "40 queued notes played as $count"
grep -qx -- '-1 -1 ' out || { fail "the 33rd background note did not wait for room"; cat out; }

# X substrings and =variable; by name and by VARPTR$; a forged VARPTR$ names
# no variable, and a string that runs itself runs out of room.
session 'A$="CE":I=2:J%=3\nPLAY "T120 L8 XA$; O=I; X"+VARPTR$(A$)+"O="+VARPTR$(J%)+"C"\nPLAY "X"+CHR$(6)+STRING$(8,1)\nB$="XB$;":PLAY B$\n'
expect_notes "substrings" "9647 523.25 9647 659.26 9647 130.81 9647 164.81 9647 261.63"
expect_out "substring errors" "$(printf 'Ready.\nA$="CE":I=2:J%%=3\nReady.\nPLAY "T120 L8 XA$; O=I; X"+VARPTR$(A$)+"O="+VARPTR$(J%%)+"C"\nReady.\nPLAY "X"+CHR$(6)+STRING$(8,1)\nIllegal function call\nReady.\nB$="XB$;":PLAY B$\nOut of memory\nReady.')"

# ON PLAY(n): the handler runs once as the background queue falls below n,
# and may queue more; PLAY STOP holds the event until PLAY ON; PLAY OFF
# forgets it. Foreground music never fires it.
session '10 ON PLAY(2) GOSUB 100:PLAY ON\n20 PLAY "MB T120 L8 CDEF":N=0\n30 IF PLAY(0)>0 THEN 30\n40 PRINT "events";N\n50 PLAY STOP:PLAY "MB CD"\n60 IF PLAY(0)>0 THEN 60\n70 PRINT "held";N:PLAY ON:PRINT "on";N\n80 PLAY OFF:PLAY "MB CD"\n90 IF PLAY(0)>0 THEN 90 ELSE PRINT "off";N:PLAY ON:PLAY "MF CDE":PRINT "fg";N:END\n100 N=N+1:PRINT "event";N;PLAY(0):IF N=1 THEN PLAY "G"\n110 RETURN\nRUN\n'
expect_notes "ON PLAY refill" "9647 523.25 9647 587.33 9647 659.26 9647 698.46 9647 783.99 9647 523.25 9647 587.33 9647 523.25 9647 587.33 9647 523.25 9647 587.33 9647 659.26"
expect_out "ON PLAY transcript" "$(printf 'Ready.\n10 ON PLAY(2) GOSUB 100:PLAY ON\n20 PLAY "MB T120 L8 CDEF":N=0\n30 IF PLAY(0)>0 THEN 30\n40 PRINT "events";N\n50 PLAY STOP:PLAY "MB CD"\n60 IF PLAY(0)>0 THEN 60\n70 PRINT "held";N:PLAY ON:PRINT "on";N\n80 PLAY OFF:PLAY "MB CD"\n90 IF PLAY(0)>0 THEN 90 ELSE PRINT "off";N:PLAY ON:PLAY "MF CDE":PRINT "fg";N:END\n100 N=N+1:PRINT "event";N;PLAY(0):IF N=1 THEN PLAY "G"\n110 RETURN\nRUN\nevent 1  1 \nevent 2  1 \nevents 2 \nheld 2 \nevent 3  0 \non 3 \noff 3 \nfg 3 \nReady.')"

# Every error: bad commands and values, types, and the statement forms.
session 'PLAY "O7"\nPLAY "L0"\nPLAY "L65"\nPLAY "T31"\nPLAY "T256"\nPLAY "P0"\nPLAY "N85"\nPLAY "E#"\nPLAY "C-"\nPLAY "B+"\nPLAY "F-"\nPLAY "MX"\nPLAY "C65"\nPLAY "O"\nPLAY "X;"\nN$="A":PLAY "O=N$;"\nN=1:PLAY "XN;"\nPLAY 1\nPLAY\nSOUND 36.9,1\nSOUND 32768,1\nSOUND 440,-1\nSOUND 440,65536\nSOUND "A",1\nSOUND 440\nON PLAY(0) GOSUB 10\nON PLAY(33) GOSUB 10\nON PLAY(1) GOTO 10\nON PLAY(1) GOSUB -1\nPLAY ON\nPLAY STOP\nPLAY OFF\nPRINT PLAY("A")\nPRINT PLAY(1)\nPLAY "CDEZ"\n'
expect_notes "notes before an error are heard" "19294 523.25 19294 587.33 19294 659.26"
expect_out "errors" "$(printf 'Ready.\nPLAY "O7"\nIllegal function call\nReady.\nPLAY "L0"\nIllegal function call\nReady.\nPLAY "L65"\nIllegal function call\nReady.\nPLAY "T31"\nIllegal function call\nReady.\nPLAY "T256"\nIllegal function call\nReady.\nPLAY "P0"\nIllegal function call\nReady.\nPLAY "N85"\nIllegal function call\nReady.\nPLAY "E#"\nIllegal function call\nReady.\nPLAY "C-"\nIllegal function call\nReady.\nPLAY "B+"\nIllegal function call\nReady.\nPLAY "F-"\nIllegal function call\nReady.\nPLAY "MX"\nIllegal function call\nReady.\nPLAY "C65"\nIllegal function call\nReady.\nPLAY "O"\nIllegal function call\nReady.\nPLAY "X;"\nIllegal function call\nReady.\nN$="A":PLAY "O=N$;"\nType mismatch\nReady.\nN=1:PLAY "XN;"\nType mismatch\nReady.\nPLAY 1\nType mismatch\nReady.\nPLAY\nSyntax error\nReady.\nSOUND 36.9,1\nIllegal function call\nReady.\nSOUND 32768,1\nIllegal function call\nReady.\nSOUND 440,-1\nIllegal function call\nReady.\nSOUND 440,65536\nIllegal function call\nReady.\nSOUND "A",1\nType mismatch\nReady.\nSOUND 440\nExpected ,\nReady.\nON PLAY(0) GOSUB 10\nIllegal function call\nReady.\nON PLAY(33) GOSUB 10\nIllegal function call\nReady.\nON PLAY(1) GOTO 10\nSyntax error\nReady.\nON PLAY(1) GOSUB -1\nIllegal function call\nReady.\nPLAY ON\nReady.\nPLAY STOP\nReady.\nPLAY OFF\nReady.\nPRINT PLAY("A")\nType mismatch\nReady.\nPRINT PLAY(1)\n 0 \nReady.\nPLAY "CDEZ"\nIllegal function call\nReady.')"

# Esc breaks a long foreground PLAY at once and silences it; ON BREAK
# catches it as it catches a loop's break.
session '10 PLAY "T32 L1 CCCC"\n20 PRINT "after"\nRUN\n\033PRINT PLAY(0)\n'
last=$(tail -n 1 notes)
[ -z "$last" ] || [ "$(echo "$last" | awk '{print $1 + $2}')" -lt 22050 ] || fail "Esc did not cut the PLAY short: $last"
expect_out "Esc during PLAY" "$(printf 'Ready.\n10 PLAY "T32 L1 CCCC"\n20 PRINT "after"\nRUN\nBreak in 10\nReady.\nPRINT PLAY(0)\n 0 \nReady.')"

# A classic tune, as it would be typed from a listing: the melody's pitches
# and its quarter, dotted and half notes.
session '10 REM Ode to Joy\n20 PLAY "T150 O3 L4 EEFG GFED CCDE E.D8D2"\nRUN\n'
q=15435; d=$((q * 3 / 2)); e=$((q / 2)); h=$((q * 2))
expect_notes "the tune" "$q 329.63 $q 329.63 $q 349.23 $q 392 $q 392 $q 349.23 $q 329.63 $q 293.66 $q 261.63 $q 261.63 $q 293.66 $q 329.63 $d 329.63 $e 293.66 $h 293.66"

# An --audio file that cannot be written is reported, and the exit status
# says so, as for the other snapshots.
printf 'BEEP\n' | ${launcher:+"$launcher"} "$binary" --headless --data-arena 64 --audio "$work/no/such/folder.wav" > raw 2> err
status=$?
[ "$status" = 1 ] || fail "an unwritable --audio file gave exit status $status"
grep -q 'could not write' err || fail "an unwritable --audio file was not reported: $(cat err)"

exit $failed
