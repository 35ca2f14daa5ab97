#!/usr/bin/env bash
# The monitor on real memory, whose addresses differ from run to run: a
# session runs as a coprocess, BASIC prints the addresses, the monitor is
# given them, and BASIC checks the effect afterwards.
set -u
source "$(dirname "$0")/../shared/checks.bash"
binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

coproc SESSION { stdbuf -oL "$binary" --headless --data-arena 64 2>&1; }
# Reads lines until one matches the pattern; the lines before it go to $reply.
collect() {
  reply=""
  local line
  while IFS= read -r -t 20 line <&"${SESSION[0]}"; do
    [[ $line =~ $1 ]] && return 0
    reply+="$line"$'\n'
  done
  echo "FAIL: no line matching $1; got: $reply"; exit 1
}
# A direct BASIC line; $reply holds its output.
basic() {
  printf '%s\n' "$1" >&"${SESSION[1]}"
  collect '^Ready\.$'
  reply=${reply#*$'\n'}  # drop the echoed line
  reply=${reply%$'\n'}
}
# A monitor command (and that many Enter keys after it); $reply holds its
# output. An unknown command marks its end.
monitor() {
  { printf '%s\n' "$1"; for ((i = 0; i < ${2:-0}; i++)); do printf '\n'; done; printf 'ZZ\n'; } >&"${SESSION[1]}"
  collect "^T> $(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
  collect '^Unknown monitor command\. Type \?$'
  reply=${reply%$'\n'}
  reply=${reply%T> ZZ}
  reply=${reply%$'\n'}
  reply=${reply%$'\n'}
}
hex16() { printf '%016X' "$((16#$1 + ${2:-0}))"; }

collect '^Ready\.$'
basic 'A$="HELLO, WORLD!": DIM M%(31): Q&&=-1: D#=1.5: PRINT HEX$(PEEK64(VARPTR(A$)+8));" ";HEX$(VARPTR(M%(0)));" ";HEX$(VARPTR(Q&&));" ";HEX$(VARPTR(D#))'
read -r text array quad double <<< "$reply"
T=$(hex16 "$text"); M=$(hex16 "$array"); Q=$(hex16 "$quad"); D=$(hex16 "$double")
basic 'PRINT HEX$(FREEBOT);" ";HEX$(CORVALEADR("CODEEND"))'
read -r free_bottom code_end <<< "$reply"
B=$(hex16 "$free_bottom"); E=$(hex16 "$code_end")

printf 'CORVALE\n' >&"${SESSION[1]}"
collect '^64-bit flat-memory navigator\. \? for help, X to return\.$'

monitor "M $T D"
check "dump of a string's bytes" "$T  48 45 4C 4C 4F 2C 20 57  4F 52 4C 44 21 ?? ?? ??  HELLO, WORLD!" "$reply"
monitor "> $T 4A 41"
check "enter bytes" "Wrote 2 bytes." "$reply"
monitor "A $(hex16 "$T" 7) earth"
check "enter text" "Wrote 5 ASCII bytes." "$reply"
monitor "HA $T $(hex16 "$T" 12) earth"
check "hunt text" "$(hex16 "$T" 7)"$'\n'"Found 1 match(es)." "$reply"
monitor "HA $T $(hex16 "$T" 12) EARTH"
check "hunt text matches case" "Found 0 match(es)." "$reply"
monitor "H $T $(hex16 "$T" 12) 68 21"
check "hunt ending at the end address" "$(hex16 "$T" 11)"$'\n'"Found 1 match(es)." "$reply"

monitor "F $M $(hex16 "$M" 63) 0"
check "fill" "Filled $M-$(hex16 "$M" 63)" "$reply"
monitor "> $M 41 &H42 D:67 0X44"
check "number forms" "Wrote 4 bytes." "$reply"
monitor "T $M $(hex16 "$M" 3) $(hex16 "$M" 1)"
check "overlapping transfer" "Transferred 4 bytes." "$reply"
monitor "> $(hex16 "$M" 20) 5"
monitor "C $M $(hex16 "$M" 15) $(hex16 "$M" 16)"
check "compare" "$M 41  !=  $(hex16 "$M" 16) 00
$(hex16 "$M" 1) 41  !=  $(hex16 "$M" 17) 00
$(hex16 "$M" 2) 42  !=  $(hex16 "$M" 18) 00
$(hex16 "$M" 3) 43  !=  $(hex16 "$M" 19) 00
$(hex16 "$M" 4) 44  !=  $(hex16 "$M" 20) 05
Compared 16 bytes, 5 differences." "$reply"
monitor "C $M $(hex16 "$M" 15) $M"
check "compare with itself" "Compared 16 bytes, 0 differences." "$reply"
monitor "SAVE saved.bin $T $(hex16 "$T" 12)"
check "save" "Saved 13 bytes to saved.bin" "$reply"
monitor "LOAD saved.bin $(hex16 "$M" 32)"
check "load" "Loaded 13 bytes at $(hex16 "$M" 32)" "$reply"

monitor "V $Q"
check "view" "Address   $Q
BYTE      FF  unsigned=255
WORD      000000000000FFFF  unsigned=65535
DWORD     00000000FFFFFFFF  unsigned=4294967295
QWORD     FFFFFFFFFFFFFFFF
INT16     -1
INT32     -1
INT64     -1
FLOAT
DOUBLE
ASCII     ........" "$(printf '%s' "$reply" | sed -E 's/^(FLOAT|DOUBLE) .*$/\1/')"
monitor "V $D"
check "view of a double" "FLOAT      0 ,DOUBLE     1.5 ,ASCII     .......?," \
  "$(printf '%s' "$reply" | grep -E '^(DOUBLE|FLOAT|ASCII)' | tr '\n' ',')"
monitor "W $(hex16 "$M" 16)"
first=$(printf '%s' "$reply" | head -1)
check "where: the arrays start 40000 above VARTABLE" "Nearest landmark: VARTABLE + 0000000000040020" "$first"
region=$(printf '%s' "$reply" | sed -n 2,5p | sed -E 's/[0-9A-F]{16}-[0-9A-F]{16}/<range>/')
check "where: the region" "Region     <range>
State      COMMIT
Type       PRIVATE
Protect    0000000000000004" "$region"
monitor "W 1000"
check "where below every landmark" "No lower known landmark.|State      FREE" \
  "$(printf '%s' "$reply" | sed -n '1p;3p' | paste -sd'|')"
monitor "R 7FFFFFFFEFFF"
check "the top region ends with the application range" "00007FFFFFFFEFFF" \
  "$(printf '%s' "$reply" | sed -n 's/^Region     [0-9A-F]\{16\}-//p')"
monitor "R IMAGEBASE"
check "region of the image" "IMAGE" "$(printf '%s' "$reply" | sed -n 's/^Type       //p')"

monitor "L"
check "landmark listing: header and eleven lines" 12 "$(printf '%s' "$reply" | grep -c .)"
bad=$(printf '%s' "$reply" | sed 1,2d | grep -cvE '^[A-Z]+ +[0-9A-F]{16}  [a-zA-Z /-]+$')
check "landmark lines have name, address and description" 0 "$bad"
monitor "I"
check "machine info platform" "Platform         Linux x64" "$(printf '%s' "$reply" | grep '^Platform')"
# Enough line ends for the map's page pauses; the rest are empty commands.
monitor "MAP" 40
map=$(printf '%s' "$reply" | grep -vE '^(T> |-- press any key --)?$')
bad=$(printf '%s' "$map" | sed 1d | grep -cvE '^[0-9A-F]{16}-[0-9A-F]{16}  (IMAGE|MAPPED|PRIVATE|\?)  protect=[0-9A-F]{16}$')
check "memory map lines" 0 "$bad"
check "memory map header" "[COMMITTED LINUX VIRTUAL MEMORY]" "$(printf '%s' "$map" | head -1)"

# Long operations over 32 MB of the free area answer within the 20 seconds
# collect waits, and agree byte for byte with the short ones across the
# 4096-byte boundaries they work in.
last=$(hex16 "$B" $((0x1FFFFFF)))
monitor "F $B $last 5A"
check "fill of 32 MB" "Filled $B-$last" "$reply"
monitor "H $B $last 5A 5B"
check "hunt over 32 MB" "Found 0 match(es)." "$reply"
monitor "C $B $(hex16 "$B" $((0xFFFFFF))) $(hex16 "$B" $((0x1000000)))"
check "compare of 16 MB" "Compared 16777216 bytes, 0 differences." "$reply"
P=$(printf '%016X' $(((16#$B + 0x2000) & ~0xFFF)))  # a 4096-byte boundary
monitor "> $(hex16 "$P" -2) 1 2 3 4"
monitor "T $(hex16 "$P" -2) $(hex16 "$P" 1) $(hex16 "$P" -1)"
monitor "H $B $last 1 1 2 3 4"
check "downward transfer across a boundary" "$(hex16 "$P" -2)"$'\n'"Found 1 match(es)." "$reply"
monitor "T $(hex16 "$P" -2) $(hex16 "$P" 2) $(hex16 "$P" $((0xFFE)))"
monitor "C $(hex16 "$P" -2) $(hex16 "$P" 2) $(hex16 "$P" $((0xFFE)))"
check "transfer to another offset in the page" "Compared 5 bytes, 0 differences." "$reply"
monitor "T $P $(hex16 "$P" 2) $(hex16 "$P" -1)"
monitor "M $(hex16 "$P" -2) 5"
check "upward overlapping transfer across a boundary" "$(hex16 "$P" -2)  01 02 03 04 04" "${reply:0:32}"
monitor "T $B $(hex16 "$B" $((0x1000FFF))) $(hex16 "$B" $((0x801)))"
check "large overlapping transfer" "Transferred 16781312 bytes." "$reply"
monitor "SAVE big.bin $B $last"
monitor "LOAD big.bin $B"
check "save and load of 32 MB" "Loaded 33554432 bytes at $B" "$reply"
# Where the arenas' mapping ends: each command stops at its first byte.
monitor "R $E"
if [ "$(printf '%s' "$reply" | sed -n 's/^State      //p')" = FREE ]; then
  monitor "F $(hex16 "$E" -2) $(hex16 "$E" 1) 0"
  check "fill stops at the unmapped page" "Write refused/unavailable at $E" "$reply"
  monitor "C $(hex16 "$E" -2) $(hex16 "$E" 1) $(hex16 "$E" -2)"
  check "compare stops at the unmapped page" "Read refused/unavailable at offset 0000000000000002" "$reply"
  monitor "H $(hex16 "$E" -4) $(hex16 "$E" 4) 0 0 0 0 0"
  check "hunt reads into the unmapped page" "Read refused/unavailable." "$reply"
  monitor "H $(hex16 "$E" -8) $(hex16 "$E" 2) 1 0 0 0 0"
  check "hunt does not read there without a partial match" "Found 0 match(es)." "$reply"
  monitor "T $(hex16 "$E" -4) $(hex16 "$E" 4) $B"
  check "transfer from the unmapped page" "Transfer stopped at offset 0000000000000004" "$reply"
  monitor "T $B $(hex16 "$B" 7) $(hex16 "$E" -3)"
  check "transfer into the unmapped page" "Transfer stopped at offset 0000000000000003" "$reply"
  monitor "T $(hex16 "$E" -9) $(hex16 "$E" -1) $(hex16 "$E" -8)"
  check "downward transfer into the unmapped page" "Transfer stopped at offset 0000000000000008" "$reply"
  monitor "SAVE part.bin $(hex16 "$E" -2) $(hex16 "$E" 1)"
  check "save stops at the unmapped page" "Read refused/unavailable at $E" "$reply"
  monitor "LOAD saved.bin $(hex16 "$E" -2)"
  check "load stops at the unmapped page" "Write refused/unavailable at $E" "$reply"
else
  echo "note: the arenas' mapping is followed by another here; boundary checks skipped"
fi

printf 'X\n' >&"${SESSION[1]}"
collect '^Ready\.$'
basic 'CORVALE LANDMARKS'
check "CORVALE LANDMARKS from BASIC" "$(printf '\n[CORVALE LANDMARKS - LINUX]')" "$(printf '%s' "$reply" | head -2)"
check "CORVALE LANDMARKS names" "IMAGEBASE IMAGEEND CODEBASE CODEEND VARTABLE LOMEM FREEBOT FREETOP HIMEM FRAMEBUFFER BACKBUFFER " \
  "$(printf '%s' "$reply" | sed 1,2d | cut -d' ' -f1 | tr '\n' ' ')"
basic 'CORVALE INFO'
check "CORVALE INFO from BASIC" "[CORVALE MACHINE INFO]" "$(printf '%s' "$reply" | sed -n 2p)"
basic 'PRINT A$;M%(0);HEX$(M%(1));" ";HEX$(M%(2));M%(10);CHR$(PEEK(VARPTR(M%(16))))'
check "effects seen from BASIC" "JALLO, earth! 16705 4342 44 5 J" "$reply"

# The monitor reached from a running program, and back.
printf '10 PRINT "before": CORVALE: PRINT "after"\nRUN\n' >&"${SESSION[1]}"
collect '^64-bit flat-memory navigator\. \? for help, X to return\.$'
printf 'X\n' >&"${SESSION[1]}"
collect '^Ready\.$'
check "program goes on after the monitor" "after" "$(printf '%s' "$reply" | tail -1)"

exec {SESSION[1]}>&-
wait
exit $failed
