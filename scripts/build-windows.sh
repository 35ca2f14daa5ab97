#!/usr/bin/env bash
# Cross-compiles the native Windows executable (build-windows/corvale.exe,
# statically linked) with mingw-w64, warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-windows}
shift || true
cmake -S "$root" -B "$dir" -G Ninja -DCORVALE_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" "$@" >/dev/null
cmake --build "$dir" -j2
