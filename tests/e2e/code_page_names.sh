#!/usr/bin/env bash
# On Linux the language's text is code page 437 and the system's names are
# UTF-8: SAVE "café.bas" (é typed as the byte 0x82) makes café.bas, FILES
# lists it with 0x82, folders and KILL follow, and a name or argument on the
# command line arrives converted (a character the code page lacks names no
# file). File contents keep their bytes, and the environment's text is
# converted like names.
set -u
binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
check() {  # description, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1"; echo "expected: $(printf '%s' "$2" | od -c | head -3)"
    echo "actual:   $(printf '%s' "$3" | od -c | head -3)"; failed=1
  fi
}
run() { "$binary" --headless --data-arena 64 "$@" 2>&1 | tail -n +7; }

printf '10 PRINT "caf\202"\rSAVE "caf\202.bas"\rMKDIR "d\202j\205"\rFILES "*.bas"\r' | run >"$work/save.out"
check "the saved file's name" "café.bas" "$(ls -- *.bas 2>&1)"
check "the folder's name" "déjà" "$(ls -d d*j* 2>&1)"
check "its text keeps its bytes" "$(printf '10 PRINT "caf\202"')" "$(head -c 15 café.bas)"
grep -q "$(printf 'caf\202.bas')" "$work/save.out" || { echo "FAIL: FILES did not list caf\\202.bas:"; cat "$work/save.out"; failed=1; }

printf '10 PRINT COMMANDLINEARG$(1);ASC(COMMANDLINEARG$(1))\r\n' >args.bas
out=$(run "café.bas" < /dev/null | head -n 1)
check "café.bas named on the command line" "$(printf 'caf\202')" "$out"
out=$(run args.bas "é" < /dev/null | head -n 1)
check "an argument in UTF-8" "$(printf '\202 130 ')" "$out"
printf '10 PRINT "WRONG FILE"\n' > a.bas
out=$(run "ā.bas" < /dev/null | head -n 1)
check "a name the code page lacks" "File not found" "$out"

# The environment is read in code page 437; a value set with ENVIRON goes
# to the system in UTF-8 and comes back as the same bytes.
out=$(printf 'PRINT ENVIRON$("TESTU")\rENVIRON "CAF=caf\202"\rPRINT ENVIRON$("CAF");LEN(ENVIRON$("CAF"))\r' |
  TESTU="naïve" run | grep -av '^Ready\.$' | grep -av '^PRINT\|^ENVIRON')
check "environment text in the code page" "$(printf 'na\213ve\ncaf\202 4 ')" "$out"

printf 'KILL "caf\202.bas"\rRMDIR "d\202j\205"\r' | run >/dev/null
check "KILL and RMDIR by their code page names" "" "$(ls -d café.bas déjà 2>/dev/null)"
[ "$failed" = 0 ] && echo "code page names: passed"
exit "$failed"
