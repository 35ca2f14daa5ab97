#!/usr/bin/env bash
# Times each benchmark program with the headless binary: LOAD is not there
# yet, so the program's lines are typed, then RUN. Prints seconds per program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=${1:-$here/../build/corvale}
for program in "$here"/*.bas; do
  start=$(date +%s.%N)
  { cat "$program"; echo RUN; } | "$binary" --headless --data-arena 64 > /dev/null
  end=$(date +%s.%N)
  printf '%-16s %6.2f s\n' "$(basename "$program" .bas)" "$(echo "$end - $start" | bc)"
done
