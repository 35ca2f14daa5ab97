#!/usr/bin/env bash
# The ends of a session as a script sees them: close signals commit what is
# open and write the snapshots; closed standard streams never become data
# files; pipes and endless devices do not hang the interpreter; the exit
# statuses are 1 (a named program that failed or ended with an untrapped
# error, or a transcript that could not be written), 2 (usage) and 0.
set -u
source "$(dirname "$0")/../shared/checks.bash"
binary=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/../shared/waiting.bash"
cleanup() {
  for p in $(jobs -p); do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
corvale() { "$binary" --headless --data-arena 64 "$@"; }
temporaries() { ls -A | grep '^\..*corvale-'; }

# --- close signals: a program running with an OUTPUT channel open ------------
cat > writer.bas <<'BAS'
10 OPEN "O",1,"out.txt":PRINT #1,"COMMITTED":PRINT "WRITING"
20 GOTO 20
BAS
for signal in TERM HUP INT; do
  rm -f out.txt screen.txt
  mkfifo keys.$signal
  # The keys stay open, so only the signal can end the session.
  sleep 60 > keys.$signal &
  holder=$!
  "$binary" --headless --data-arena 64 --screen screen.txt writer.bas < keys.$signal > transcript 2>&1 &
  pid=$!
  wait_until 20 temporaries > /dev/null || fail "SIG$signal: the program did not open its file"
  kill -$signal $pid
  wait_until 20 eval "! kill -0 $pid 2>/dev/null" || { fail "SIG$signal did not end the session"; kill -9 $pid; }
  wait $pid; status=$?
  kill $holder 2>/dev/null
  check "SIG$signal: exit status" 0 $status
  check "SIG$signal: the OUTPUT channel was committed" "COMMITTED" "$(tr -d '\r' < out.txt 2>/dev/null)"
  grep -q WRITING screen.txt 2>/dev/null || fail "SIG$signal: --screen was not written"
  temporaries && fail "SIG$signal: a temporary was left"
done

# The same while the direct loop waits for a key that never comes.
mkfifo keys.wait
sleep 60 > keys.wait &
holder=$!
"$binary" --headless --data-arena 64 < keys.wait > transcript 2>&1 &
pid=$!
sleep 0.5
kill -TERM $pid
wait_until 20 eval "! kill -0 $pid 2>/dev/null" || { fail "SIGTERM did not end a waiting session"; kill -9 $pid; }
kill $holder 2>/dev/null

# --- closed standard streams ---------------------------------------------------
# Output closed: the transcript must not go into the data file that would
# take its number.
printf '10 OPEN "O",1,"data.txt":PRINT #1,"DATA":FOR I=1 TO 3000:PRINT "TRANSCRIPT":NEXT:CLOSE\n' > data.bas
corvale data.bas < /dev/null >&- 2> /dev/null
check "standard output closed: the data file" "DATA" "$(tr -d '\r' < data.txt)"
# Input closed: the data file must not be read as keys.
printf 'PRINT "INJECTED"\r\n' > commands.txt
printf '10 OPEN "I",1,"commands.txt":PRINT "OPENED"\n' > reader.bas
out=$(corvale reader.bas <&- 2>&1)
echo "$out" | grep -q OPENED || fail "standard input closed: the program did not run"
echo "$out" | grep -q INJECTED && fail "standard input closed: the data file was read as keys"

# --- nothing hangs: a FIFO, /dev/zero ------------------------------------------
mkfifo pipe.exe
{
  printf '10 OPEN "O",1,"pipe.exe"\n20 PRINT #1,STRING$(200,"X"):N=N+1:GOTO 20\nRUN\n'
  sleep 1; printf '\033'; sleep 0.5
  printf 'PRINT N>100\nCLOSE\n10 OPEN "A",1,"pipe.exe"\nRUN\n'
  sleep 1; printf '\033'; sleep 0.5
  printf 'CREATEEXE "pipe.exe"\nOPEN "I",2,"/dev/zero":LINE INPUT #2,A$\n'
  sleep 1; printf '\033'; sleep 0.5
  printf 'PRINT "END"\n'
} | timeout 30 "$binary" --headless --data-arena 64 > transcript 2>&1
check "FIFO (OUTPUT and APPEND) and /dev/zero broken by Esc" \
  "Break in 20|PRINT N>100|-1 |CLOSE|Break in 20|CREATEEXE \"pipe.exe\"|Bad file name|Break|PRINT \"END\"|END" \
  "$(sed -n '/^RUN$/,$p' transcript | grep -v -e '^Ready\.$' -e '^OPEN' -e '^RUN' -e '^10 ' | paste -sd '|')"

# --- exit statuses ---------------------------------------------------------------
printf '10 PRINT "OK":END\n' > ends.bas
printf '10 PRINT "OK":STOP\n' > stops.bas
printf '10 X=1/0\n' > fails.bas
printf '10 ON ERROR GOTO 30\n20 X=1/0:END\n30 RESUME NEXT\n' > traps.bas
printf 'This is not a program.\n' > letter.bas
printf '10 GOTO 10\n' > loops.bas
while read -r expected description command; do
  check "exit status: $description" "$expected" "$(eval "$command" > /dev/null 2>&1; echo $?)"
done <<'TABLE'
0 END                          corvale ends.bas < /dev/null
0 STOP                         corvale stops.bas < /dev/null
0 trapped_error                corvale traps.bas < /dev/null
0 typed_errors                 printf 'X=1/0\nGOTO 999\n' | corvale
0 no_program                   corvale < /dev/null
0 break_by_Esc                 { sleep 0.5; printf '\033'; } | corvale loops.bas
1 untrapped_error              corvale fails.bas < /dev/null
1 untrapped_error_then_typing  printf 'PRINT 1\n' | corvale fails.bas
1 missing_program              corvale missing.bas < /dev/null
1 not_a_program                corvale letter.bas < /dev/null
1 output_not_written           corvale ends.bas < /dev/null > /dev/full
2 unknown_option               corvale --no-such-option
2 missing_option_value         corvale --png
TABLE
[ -c /dev/full ] || echo "note: no /dev/full; the unwritable-output row checks nothing"

# STARTUP.BAS beside the executable runs only when no program is named, and
# an error in it, which no command line asked for, leaves the status 0.
mkdir beside && cp "$binary" beside/corvale
printf '10 PRINT "STARTUP RAN":X=1/0\n' > beside/STARTUP.BAS
out=$(beside/corvale --headless --data-arena 64 ends.bas < /dev/null 2>&1); status=$?
check "a named program: its status" 0 $status
echo "$out" | grep -q '^OK$' || fail "the named program did not run: $out"
echo "$out" | grep -q 'STARTUP RAN' && fail "STARTUP.BAS ran after a named program"
out=$(beside/corvale --headless --data-arena 64 < /dev/null 2>&1); status=$?
echo "$out" | grep -q 'STARTUP RAN' || fail "STARTUP.BAS did not run: $out"
check "an error in STARTUP.BAS: the status" 0 $status

# A stand-alone executable that may be run but not read cannot find its
# program: it says so and ends with 1, instead of starting as the plain
# interpreter and loading its first argument. (Root reads any file, so the
# check runs as another user.)
if [ "$(id -u)" = 0 ] && id nobody > /dev/null 2>&1 && command -v setpriv > /dev/null; then
  printf '10 PRINT "PACKED"\nCREATEEXE "packed"\n' | corvale > /dev/null
  chmod 755 "$work" && chmod 111 packed.exe
  printf '10 PRINT "WRONG PROGRAM"\n' > argument.bas
  out=$(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups ./packed.exe argument.bas < /dev/null 2>&1)
  check "unreadable stand-alone executable: exit status" 1 $?
  echo "$out" | grep -q 'cannot read its own executable' || fail "unreadable stand-alone executable: no message: $out"
  echo "$out" | grep -q 'WRONG PROGRAM' && fail "unreadable stand-alone executable ran its argument"
else
  echo "note: not root or no user nobody; the unreadable-executable check is skipped"
fi

exit $failed
