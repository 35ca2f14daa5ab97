#!/usr/bin/env bash
# Stand-alone executables: what CREATEEXE writes, byte for byte; the written
# file started without a display runs its program in the terminal with every
# argument its own; damaged trailers start a plain interpreter and damaged
# blocks end at once without a word. An optional second argument is the
# program that starts executables (wine for the Windows build).
set -u
source "$(dirname "$0")/../shared/checks.bash"
binary=$(realpath "$1")
launcher=${2:-}
start() { if [ -n "$launcher" ]; then "$launcher" "$@"; else "$@"; fi; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
hex() { od -An -v -tx1 | tr -d ' \n'; }
binary_size=$(stat -c %s "$binary")

# Without a display the packed program runs in the terminal; its output is
# standard output, and "running headless" is not said.
run_packed() {  # file, args... (standard input passes through)
  local file=$1; shift
  DISPLAY= WAYLAND_DISPLAY= start "./$file" "$@" 2> "$work/err"
}

session() { start "$binary" --headless --data-arena 64 > "$work/session.out" 2>&1; }

# --- CREATEEXE: file layout ---------------------------------------------------
printf '10 PRINT 1\nCREATEEXE "one"\nNEW\n10 FOR I=1 TO 4:PRINT COMMANDLINEARG$(I);"|";:NEXT\n20 PRINT\nCREATEEXE "args.run"\nNEW\n10 LINE INPUT "NAME? ";N$\n20 PRINT "HELLO ";N$\n30 PRINT 1/0\n40 PRINT "NOT REACHED"\nCREATEEXE "ask"\n' | session
check "created messages" "Created one.exe
Created args.run
Created ask.exe" "$(grep '^Created' session.out)"

# 10 PRINT 1: a 23-byte block, then the magic and the length 23.
check "size" $((binary_size + 23 + 24)) "$(stat -c %s one.exe)"
cmp -s -n "$binary_size" "$binary" one.exe || { echo "FAIL: the executable is not copied unchanged"; failed=1; }
check "block and trailer" \
  "$(printf 'BAS2\x01\x00\x00\x00\x0a\x00\x00\x00\x07\x00\x00\x00PRINT 1CORVALE2-PACKED!\x17\x00\x00\x00\x00\x00\x00\x00' | hex)" \
  "$(tail -c 47 one.exe | hex)"
if [ -z "$launcher" ]; then
  check "permission bits" "$(stat -c %a "$binary")" "$(stat -c %a one.exe)"
else
  echo "skipped under $launcher: permission bits (the system runs a file by its extension)"
fi

# --- Running a packed program -------------------------------------------------
out=$(run_packed one.exe < /dev/null); status=$?
check "no banner, no Ready." " 1 " "$out"
check "exit status" 0 "$status"
grep -q 'running headless' "$work/err" && { echo "FAIL: a stand-alone program announced headless mode"; failed=1; }
# Without a display no window is tried, so nothing at all reaches standard error.
check "silent without a display" "" "$(cat "$work/err")"

# Every word is the program's, options included.
out=$(run_packed args.run --headless "two words" c < /dev/null); status=$?
check "arguments" "--headless|two words|c||" "$out"
check "arguments exit status" 0 "$status"

# Keys come from standard input; an untrapped error ends the program and the
# process, with exit status 1.
out=$(printf 'Ada\n' | run_packed ask.exe); status=$?
check "input and error" "NAME? Ada
HELLO Ada
Division by zero in 30" "$out"
check "error exit status" 1 "$status"

# Two blocks: the one nearest the end is the one that runs.
{ cat one.exe; tail -c +$((binary_size + 1)) args.run; } > two.exe
chmod +x two.exe
check "newest block runs" "x||||" "$(run_packed two.exe x < /dev/null)"

# A program made in classic mode runs in it: its unsuffixed A is SINGLE and
# its array needs no DIM; one made after OPTION CORVALE does not.
classic_session() { start "$binary" --headless --classic --data-arena 64 > "$work/session.out" 2>&1; }
printf '10 A=2/3:B(3)=1:PRINT A;B(3)\nCREATEEXE "classic"\nOPTION CORVALE\nCREATEEXE "plain"\n' | classic_session
check "classic program" " .6666667  1 " "$(run_packed classic.exe < /dev/null)"
check "plain program" "Array not dimensioned in 10" "$(run_packed plain.exe < /dev/null)"

# --- Hand-made blocks ---------------------------------------------------------
le() {  # value, bytes
  local v=$1 i
  for ((i = 0; i < $2; i++)); do printf "\\x$(printf %02x $((v & 255)))"; v=$((v >> 8)); done
}
record() { le "$1" 4; le "${#2}" 4; printf '%s' "$2"; }  # number, text
# The binary, the block from standard input, the magic and a length (the
# block's own length unless given).
pack() {  # file, [magic], [length]
  cat > "$work/block"
  local length=${3:-$(stat -c %s "$work/block")}
  # A new file each time, never one rewritten in place: the system (Wine
  # in particular) may still hold the image of the one that ran before.
  { cat "$binary" "$work/block"; printf '%s' "${2:-CORVALE2-PACKED!}"; le "$length" 8; } > "$1.new"
  chmod +x "$1.new"
  mv "$1.new" "$1"
}

{ printf 'BAS2'; le 2 4; record 20 'PRINT "B"'; record 10 'PRINT "A"'; } | pack unordered.exe
check "records in any order" "A
B" "$(run_packed unordered.exe < /dev/null)"

{ printf 'BAS2'; le 0 4; } | pack no_lines.exe
out=$(run_packed no_lines.exe < /dev/null); status=$?
check "an empty block runs nothing" "0:" "$status:$out"

# Damaged blocks: the executable ends at once, silently, with status 1.
damaged_block() {  # description (the block on standard input)
  pack damaged.exe
  local out status
  out=$(run_packed damaged.exe --headless < /dev/null 2>&1); status=$?
  check "$1" "1:" "$status:$out"
}
{ printf 'BAS3'; le 1 4; record 10 'PRINT 1'; } | damaged_block "wrong marker"
{ printf 'BAS2'; le 3 4; record 10 'PRINT 1'; record 20 'PRINT 2'; } | damaged_block "three lines said, two held"
# 65537 records, all of line 10: loadable one by one, but more than a
# program may have.
record 10 'END' > "$work/records"
for _ in {1..16}; do cat "$work/records" "$work/records" > "$work/more"; mv "$work/more" "$work/records"; done
{ printf 'BAS2'; le 65537 4; cat "$work/records"; record 10 'END'; } | damaged_block "too many lines"
{ printf 'BAS2'; le 1 4; record 4294967295 'PRINT 1'; } | damaged_block "line number too large"
{ printf 'BAS2'; le 1 4; record 10 "PRINT \"$(printf 'x%.0s' {1..237})\""; } | damaged_block "text too long"
{ printf 'BAS2'; le 1 4; record 10 'PRINT 1'; printf 'Z'; } | damaged_block "block not used up"
{ printf 'BAS2'; le 1 4; le 10 4; le 200 4; printf 'PRINT 1'; } | damaged_block "text past the block"
{ printf 'BAS2'; le 1 4; le 10 4; } | damaged_block "record head cut short"

# Damaged trailers: not a packed program, so a plain interpreter with its
# options, banner and prompt.
plain_interpreter() {  # description
  local out
  out=$(DISPLAY= WAYLAND_DISPLAY= start ./damaged.exe --headless --data-arena 64 < /dev/null 2>&1)
  check "$1" "Corvale BASIC v2.0|Ready." "$(echo "$out" | grep -x 'Corvale BASIC v2.0')|$(echo "$out" | tail -1)"
}
block() { printf 'BAS2'; le 1 4; record 10 'PRINT "PACKED"'; }
block | pack damaged.exe "" 7
plain_interpreter "length 7"
block | pack damaged.exe "" $((binary_size + 30 + 1))  # the block is 30 bytes
plain_interpreter "length beyond the file"
block | pack damaged.exe "CORVALE2-PACKED?"
plain_interpreter "wrong magic"
block | pack damaged.exe
head -c -1 damaged.exe > cut.exe && mv cut.exe damaged.exe && chmod +x damaged.exe
plain_interpreter "trailer cut short"

# --- CREATEEXE failures that leave nothing changed ---------------------------
# A target whose writes fail: the copy stops with "Disk I/O error"; the
# symbolic link that named the device is followed, never removed.
if [ -n "$launcher" ]; then
  echo "skipped under $launcher: a target on /dev/full (no such device there)"
  exit $failed
fi
ln -s /dev/full full.exe
printf '10 PRINT 1\nCREATEEXE "full"\n' | session
check "write failure" "Disk I/O error" "$(grep -A1 '^CREATEEXE' session.out | tail -1)"
[ "$(readlink full.exe)" = /dev/full ] || { echo "FAIL: the link to the failed target was changed"; failed=1; }

exit $failed
