#!/usr/bin/env bash
# Times each benchmark program with the headless binary: the program is named
# on the command line, runs at start, and the session ends at "Ready." since
# no keys follow. Prints seconds per program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "${1:-$here/../build/corvale}")
cd "$here"
for program in *.bas; do
  start=$(date +%s.%N)
  "$binary" --headless --data-arena 64 "$program" < /dev/null > /dev/null
  end=$(date +%s.%N)
  printf '%-16s %6.2f s\n' "${program%.bas}" "$(echo "$end - $start" | bc)"
done
