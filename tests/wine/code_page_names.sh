#!/usr/bin/env bash
# A name with a character the ANSI code page lacks names no file: "ā.bas"
# must not become "a.bas" by best-fit mapping and load another program.
set -u
exe=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '10 PRINT "WRONG FILE"\n' > a.bas
out=$(LANG=C.UTF-8 wine "$exe" --headless --data-arena 64 "ā.bas" < /dev/null 2>/dev/null)
if grep -q 'WRONG FILE' <<<"$out" || ! grep -qx 'File not found' <<<"$out"; then
  echo "FAIL: ā.bas on the command line gave:"; echo "$out"; exit 1
fi
echo "code page names: passed"
