#!/usr/bin/env bash
# Builds into build/ (or the folder given), warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
cmake -S "$root" -B "$dir" -G Ninja -DCORVALE_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j2
