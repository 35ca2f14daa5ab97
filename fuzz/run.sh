#!/usr/bin/env bash
# Builds the fuzz harnesses with clang (address and undefined-behaviour
# sanitizers) and runs each for SECONDS seconds, one after another, starting
# from the committed seeds. Exits non-zero when any harness reports a crash,
# a leak, undefined behaviour or a timeout; the input that caused it is kept
# in build-fuzz/findings/HARNESS/.
#   fuzz/run.sh SECONDS [HARNESS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: fuzz/run.sh SECONDS [HARNESS...]}
shift
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(direct_line program numbers draw loadbmp bload program_file
  packed_program input_file monitor two_paths)
build=$root/build-fuzz
"$root/scripts/install-deps.sh"
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCORVALE_FUZZ=ON -DCORVALE_WINDOW=OFF \
  -DCORVALE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 >/dev/null
failed=()
for h in "${harnesses[@]}"; do
  corpus=$build/corpus/$h findings=$build/findings/$h log=$build/logs/$h.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  dict=()
  case $h in direct_line|program) dict=(-dict="$root/fuzz/basic.dict") ;; esac
  # Inputs that hang for more than 10 s or grow the process past 2 GB count
  # as findings too. One process at a time: the machine is shared.
  if UBSAN_OPTIONS=print_stacktrace=1 "$build/fuzz/fuzz_$h" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
      "${dict[@]}" "$corpus" "$root/fuzz/corpus/$h" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed+=("$h")
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
  printf '%-15s %-6s %10s runs  %s\n' "$h" "$status" "$runs" "$cov"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (see build-fuzz/logs and build-fuzz/findings)"
  exit 1
fi
