#!/usr/bin/env bash
# The command line: the banner of an empty session, option errors, the
# version, and a program named on the command line with its arguments.
set -u
source "$(dirname "$0")/../shared/checks.bash"
binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

out=$("$binary" --headless --data-arena 64 < /dev/null); status=$?
expected="Line by line, the machine is yours.
Written by the Corvale BASIC team.

Corvale BASIC v2.0
66,846,720 bytes free.

Ready."
check "banner" "$expected" "$out"
check "banner exit status" 0 "$status"
out=$("$binary" --headless --classic --data-arena 64 < /dev/null)
check "classic banner" "${expected%Ready.}Classic mode.
Ready." "$out"

check "version" "Corvale BASIC v2.0" "$("$binary" --version)"

"$binary" --bogus > "$work/out" 2> "$work/err"; status=$?
check "bad option status" 2 "$status"
check "bad option message" "corvale: unknown option --bogus" "$(head -1 "$work/err")"
grep -q '^usage: corvale' "$work/err" || { echo "FAIL: usage missing"; failed=1; }

"$binary" --headless --data-arena x < /dev/null > /dev/null 2>&1; status=$?
check "bad value status" 2 "$status"

# Without --headless and without a display the session still runs.
out=$(DISPLAY= WAYLAND_DISPLAY= "$binary" --data-arena 64 < /dev/null 2> "$work/err" | tail -1)
check "fallback to headless" "Ready." "$out"
grep -q 'running headless' "$work/err" || { echo "FAIL: no fallback message"; failed=1; }

# A snapshot that cannot be written is a failure: message and status 1.
for option in --screen --png; do
  "$binary" --headless --data-arena 64 "$option" "$work/missing/snap" < /dev/null > /dev/null 2> "$work/err"; status=$?
  check "$option into a missing folder: status" 1 "$status"
  check "$option into a missing folder: message" "corvale: could not write $work/missing/snap" "$(cat "$work/err")"
done

# A program named on the command line is loaded and run before "Ready.",
# with the words after it as its arguments; SAVE writes number, space,
# text and CR LF.
cd "$work"
printf '20 PRINT COMMANDLINEARG$(1);"|";COMMANDLINEARG$(2);"|";COMMANDLINEARG$(3)\n10 PRINT "START"\n' > game.bas
out=$(printf 'SAVE "out.bas"\n' | "$binary" --headless --data-arena 64 game.bas one "two words" | sed -n '7,9p')
check "autostart" "START
one|two words|
Ready." "$out"
check "saved file" "$(printf '10 PRINT "START"\r\n20 PRINT COMMANDLINEARG$(1);"|";COMMANDLINEARG$(2);"|";COMMANDLINEARG$(3)\r\n')" "$(cat out.bas)"

# SYSTEM ends the interpreter with its status: typed, from a program named
# on the command line (whose files are closed first), and with no status.
out=$(printf 'PRINT "BEFORE"\nSYSTEM 7\nPRINT "AFTER"\n' | "$binary" --headless --data-arena 64); status=$?
check "SYSTEM 7: status" 7 "$status"
check "SYSTEM 7: nothing after it" "BEFORE" "$(printf '%s\n' "$out" | grep -E 'BEFORE|AFTER' | tail -1)"
printf '10 OPEN "log.txt" FOR OUTPUT AS #1: PRINT #1, "ENDED"\n20 SYSTEM 255\n' > ender.bas
"$binary" --headless --data-arena 64 ender.bas < /dev/null > /dev/null; status=$?
check "SYSTEM 255 in a program: status" 255 "$status"
check "SYSTEM closes files" "ENDED" "$(tr -d '\r' < log.txt)"
printf 'SYSTEM\n' | "$binary" --headless --data-arena 64 > /dev/null; status=$?
check "SYSTEM alone: status" 0 "$status"
# The printer file is LPT1.TXT unless --printer names another.
printf 'LPRINT "PAGE"\n' | "$binary" --headless --data-arena 64 > /dev/null
check "default printer file" "PAGE" "$(tr -d '\r' < LPT1.TXT)"

exit $failed
