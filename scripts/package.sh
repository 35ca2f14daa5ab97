#!/usr/bin/env bash
# Builds the release packages into dist/: the Debian package of the Linux
# build and the zip of the Windows build (each built first when missing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build"
"$root/scripts/build-windows.sh" "$root/build-windows"
mkdir -p "$root/dist"
for dir in build build-windows; do
  (cd "$root/$dir" && cpack >/dev/null)
  cp "$root/$dir"/packages/corvale*.{deb,zip} "$root/dist/" 2>/dev/null || true
done
ls "$root/dist"
