#!/usr/bin/env bash
# Costs that should follow the size of the work and not its shape, each as a
# pair of runs whose times are compared: a big case and a small or plain
# one. The runs of a pair are interleaved, pinned to one core when taskset
# is there, and each time is the median of RUNS runs. Prints both medians,
# their ratio and the most the ratio may be.
#
#   load_renum   LOAD and RENUM of 60,000 lines against 7,500 (linear: 8)
#   load_order   LOAD of the 60,000 lines in descending order against the
#                same file in ascending order
#   scroll       100,000 PRINTs on the bottom row, each scrolling the
#                screen, against the same PRINTs on the top row
#   full_arena   a 1,000,000-step loop on line 60000 after 50,000 lines ran
#                once (their token caches fill the code arena) against the
#                same loop with those lines jumped over
#   absent_read  X=U with U never assigned against X=Y, 3,000,000 times
#
# A session's start-up, the same for both sides, is taken off the times of
# load_renum and load_order (a session that only loads an empty file). The loops time
# themselves with TIMER and print the seconds.
#
#   bench/shape.sh [binary]      environment: RUNS (default 3)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "${1:-$here/../build/corvale}")
runs=${RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
pin=()
if command -v taskset > /dev/null; then pin=(taskset -c 0); fi

# A program file of n lines, each a short assignment with a jump target.
program_lines() {  # n, file
  awk -v n="$1" 'BEGIN { for (i = 1; i <= n; i++) printf "%d IF X > %d THEN GOTO %d ELSE X = X + 1\n", i * 10, i, i * 10 }' > "$2"
}
program_lines 60000 big.bas
program_lines 7500 small.bas
tac big.bas > descending.bas
: > empty.bas

# The arena-filling lines, then the timed loop on line 60000.
{
  echo "0 IF SKIP THEN GOTO 60000"
  awk 'BEGIN { for (i = 1; i <= 50000; i++) printf "%d X = X + 1\n", i }'
  echo "60000 T = TIMER: FOR I = 1 TO 1000000: X = X + 1: NEXT: PRINT TIMER - T"
} > arena_run.bas
sed 's/^0 IF SKIP/0 SKIP = 1: IF SKIP/' arena_run.bas > arena_skip.bas

scroll_program() {  # row, file
  printf '10 CLS: T = TIMER\n20 FOR I = 1 TO 100000: LOCATE %d: PRINT "THE QUICK BROWN FOX": NEXT\n30 LOCATE 1: PRINT TIMER - T\n' "$1" > "$2"
}
scroll_program 48 scroll_bottom.bas
scroll_program 1 scroll_top.bas

read_program() {  # variable, file
  printf '10 Y = 1: T = TIMER\n20 FOR I = 1 TO 3000000: X = %s: NEXT\n30 PRINT TIMER - T\n' "$1" > "$2"
}
read_program U read_absent.bas
read_program Y read_assigned.bas

# Seconds of a headless session given its keys.
session_seconds() {  # keys
  local start end
  start=$(date +%s.%N)
  printf '%b' "$1" | "${pin[@]}" "$binary" --headless --data-arena 64 > /dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

# The seconds a program prints last (its own TIMER reading).
program_seconds() {  # file
  "${pin[@]}" "$binary" --headless --data-arena 64 "$1" < /dev/null | tr -d '\r' | awk 'NF == 1 && $1 ~ /^[0-9.E+-]+$/ { t = $1 } END { print t }'
}

median() { sort -g | awk '{ t[NR] = $1 } END { printf "%.4f", t[int((NR + 1) / 2)] }'; }

# Runs two measurements RUNS times, interleaved; prints a row.
pair() {  # name, limit, command for the big case, command for the small one
  local name=$1 limit=$2 big=() small=()
  for ((r = 0; r < runs; r++)); do
    big+=("$(eval "$3")")
    small+=("$(eval "$4")")
  done
  local b s
  b=$(printf '%s\n' "${big[@]}" | median)
  s=$(printf '%s\n' "${small[@]}" | median)
  printf '%-12s %10s %10s %8.2f %6s\n' "$name" "$b" "$s" "$(echo "$b / $s" | bc -l)" "$limit"
}

printf '%-12s %10s %10s %8s %6s\n' workload big small ratio limit
startup=$(for ((r = 0; r < runs; r++)); do session_seconds 'LOAD "empty.bas"\n'; done | median)
# LOAD of a file, then RENUM when asked; start-up taken off.
load_keys() {  # file [renum]
  local keys="LOAD \"$1\"\n"
  [ "${2:-}" = renum ] && keys+="RENUM\n"
  echo "$(session_seconds "$keys") - $startup" | bc
}
pair load_renum 12 'load_keys big.bas renum' 'load_keys small.bas renum'
pair load_order 2 'load_keys descending.bas' 'load_keys big.bas'
pair scroll 4 'program_seconds scroll_bottom.bas' 'program_seconds scroll_top.bas'
pair full_arena 1.3 'program_seconds arena_run.bas' 'program_seconds arena_skip.bas'
pair absent_read 1.2 'program_seconds read_absent.bas' 'program_seconds read_assigned.bas'
