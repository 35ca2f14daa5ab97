#!/usr/bin/env bash
# Builds corvale.exe with mingw-w64 and runs its tests under Wine: the
# headless end-to-end sessions, then the window under a virtual display.
# One Wine server stays up for the whole run (its helper processes would
# otherwise hold the test runner's pipes open), and a crash ends the
# program instead of opening Wine's crash dialog.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-windows}
# Wine takes its prefix as an absolute folder only.
mkdir -p "$dir" && dir=$(cd "$dir" && pwd)
"$root/scripts/install-deps.sh" windows
# Pictures are checked with tools of the native build, when it is there.
tools="$root/build/tests"
"$root/scripts/build-windows.sh" "$dir" -DCORVALE_NATIVE_TOOLS="$([ -x "$tools/png_pixels" ] && echo "$tools")"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Two prefixes: one for the headless sessions, whose server stays up for
# the whole run, and one for the window sessions, left without a server:
# Wine chooses the display driver when a server's first program starts, and
# each window session brings its own display.
headless_prefix="$dir/wine-prefix" window_prefix="$dir/wine-prefix-window"
trap 'WINEPREFIX=$headless_prefix wineserver -k 2>/dev/null || true' EXIT
for p in "$window_prefix" "$headless_prefix"; do
  mkdir -p "$p"
  WINEPREFIX=$p wine cmd /c exit 0 >/dev/null 2>&1 || true
  WINEPREFIX=$p wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  WINEPREFIX=$p wineserver -k 2>/dev/null || true
done
export WINEPREFIX=$headless_prefix
wineserver -p
wine cmd /c exit 0 >/dev/null 2>&1 || true

grep -v '^#' "$root/tests/wine/skipped_cases.txt" | sed 's/^/skipped under Wine: /' || true
(cd "$dir" && ctest --output-on-failure -j2)
