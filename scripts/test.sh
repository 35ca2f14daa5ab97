#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test three times: in the
# normal build, in a build with the fast paths off and in an address and
# undefined-behaviour sanitizer build; fuzzes every harness of fuzz/
# briefly; then the Windows build's tests under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j2)
# The whole suite once more with every fast path off, so that the general
# paths alone are known to give the same transcripts.
"$root/scripts/build.sh" "$root/build-general" -DCORVALE_FAST_PATHS=OFF -DCORVALE_WINDOW=OFF
(cd "$root/build-general" && ctest --output-on-failure -j2)
"$root/scripts/build.sh" "$root/build-sanitize" -DCORVALE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j2)
# A short fuzz run of every harness (clang, address and undefined-behaviour
# sanitizers); any crash, leak, undefined behaviour or hang fails the run.
"$root/fuzz/run.sh" "${CORVALE_FUZZ_SECONDS:-15}"
# The native Windows build, cross-compiled and tested under Wine.
"$root/scripts/test-windows.sh" "$root/build-windows"
# The release packages, made and checked.
"$root/scripts/package.sh" >/dev/null
WINEPREFIX="$root/build-windows/wine-prefix" bash "$root/tests/package/check_packages.sh" \
  "$root"/dist/corvale_*.deb "$root"/dist/corvale-*-windows-x86_64.zip
