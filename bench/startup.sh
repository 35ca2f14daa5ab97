#!/usr/bin/env bash
# Start-up time: the median wall time of an empty program run headless to
# the end of its session, and of --version (the process alone, before the
# arenas and the framebuffer), over RUNS runs after WARMUP runs, timed by
# hyperfine without a shell in between. hyperfine is installed from
# Debian's packages when missing, except under CI.
#
#   bench/startup.sh [binary]      environment: RUNS (default 300), WARMUP (30)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "${1:-$here/../build/corvale}")
runs=${RUNS:-300}
warmup=${WARMUP:-30}

source "$here/install_missing.bash"
install_missing hyperfine
command -v hyperfine >/dev/null || { echo "bench/startup.sh needs hyperfine" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/empty.bas"

# Prints the median of the command's runs in milliseconds.
median_ms() {  # label, command...
  local label=$1; shift
  hyperfine -N --warmup "$warmup" --runs "$runs" --export-csv "$work/times.csv" "$(printf '%q ' "$@")" \
    </dev/null >/dev/null 2>"$work/hyperfine.err" || { cat "$work/hyperfine.err" >&2; exit 1; }
  awk -F, -v label="$label" 'NR == 2 { printf "%-28s %6.2f ms\n", label, $4 * 1000 }' "$work/times.csv"
}

median_ms "empty program, headless" "$binary" --headless "$work/empty.bas"
median_ms "--version" "$binary" --version
