#!/usr/bin/env bash
# Counts the instructions (callgrind's Ir) that each workload of bench/
# costs one or two builds of the interpreter, so that a change can be
# judged without the noise of wall-clock timing. Given two binaries (say a
# build before a change and one after it), it prints both counts and the
# relative change of the second against the first.
#
# Under callgrind a program runs some fifty times slower, so each workload
# runs as a scaled-down copy: the bound of its first FOR loop whose bound is
# a number literal (the outer repeat or iteration count of every workload
# here) is divided by SCALE, at least 1 remaining. The copy is the same for
# both binaries; SCALE=1 runs the full size. The counts include start-up.
# A workload whose two transcripts differ is pointed out below its line.
# valgrind is installed from Debian's packages when missing, except under CI.
#
#   bench/callgrind.sh [binary [binary]] [workload...]
#   environment: SCALE (default 10)
#
# An argument naming bench/NAME.bas is a workload, any other a binary; with
# no binary, build/corvale is measured; with no workload, all of them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scale=${SCALE:-10}

binaries=()
workloads=()
for arg in "$@"; do
  if [ -f "$here/${arg%.bas}.bas" ]; then
    workloads+=("${arg%.bas}")
  elif [ -f "$arg" ] && [ -x "$arg" ]; then
    binaries+=("$(realpath "$arg")")
  else
    echo "bench/callgrind.sh: $arg is neither a workload of bench/ nor an executable" >&2
    exit 2
  fi
done
[ ${#binaries[@]} -gt 0 ] || binaries=("$(realpath "$here/../build/corvale")")
if [ ${#binaries[@]} -gt 2 ]; then echo "bench/callgrind.sh: at most two binaries" >&2; exit 2; fi
if [ ${#workloads[@]} -eq 0 ]; then
  for program in "$here"/*.bas; do workloads+=("$(basename "$program" .bas)"); done
fi
if ! [[ $scale =~ ^[1-9][0-9]*$ ]]; then echo "bench/callgrind.sh: SCALE must be a positive integer" >&2; exit 2; fi

source "$here/callgrind_count.bash"
require_valgrind bench/callgrind.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes the scaled copy of a workload to the file named and prints the
# bound it changed as "old->new" ("-" when the workload has no such loop).
scale_workload() {  # source, copy
  awk -v scale="$scale" -v report="$work/bound" '
    !done && /FOR / && match($0, /[ \t]TO[ \t]+[0-9]+/) {
      head = substr($0, 1, RSTART - 1)
      bound_text = substr($0, RSTART, RLENGTH)
      match(bound_text, /[0-9]+$/)
      old = substr(bound_text, RSTART) + 0
      new = int(old / scale); if (new < 1) new = 1
      $0 = head substr(bound_text, 1, RSTART - 1) new substr($0, length(head) + length(bound_text) + 1)
      printf "%d->%d", old, new > report
      done = 1
    }
    { print }
    END { if (!done) printf "-" > report }' "$1" > "$2"
  cat "$work/bound"
}

for i in "${!binaries[@]}"; do echo "binary $((i + 1)): ${binaries[$i]}"; done
printf '%-16s %16s %16s' workload bound "Ir 1"
if [ ${#binaries[@]} -eq 2 ]; then printf ' %16s %9s' "Ir 2" "2 vs 1"; fi
printf '\n'
for workload in "${workloads[@]}"; do
  bound=$(scale_workload "$here/$workload.bas" "$work/$workload.bas")
  first=$(count_instructions "${binaries[0]}" "$work/$workload.bas" "$work/first.out")
  printf '%-16s %16s %16s' "$workload" "$bound" "$first"
  if [ ${#binaries[@]} -eq 2 ]; then
    second=$(count_instructions "${binaries[1]}" "$work/$workload.bas" "$work/second.out")
    printf ' %16s' "$second"
    if [ "$first" != failed ] && [ "$second" != failed ]; then
      awk -v a="$first" -v b="$second" 'BEGIN { printf " %+8.2f%%", (b - a) * 100 / a }'
    else
      printf ' %9s' -
    fi
  fi
  printf '\n'
  if [ ${#binaries[@]} -eq 2 ] && ! cmp -s "$work/first.out" "$work/second.out"; then
    echo "  ($workload: the two binaries printed different transcripts)"
  fi
done
