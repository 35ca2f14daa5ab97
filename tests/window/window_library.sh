#!/usr/bin/env bash
# The window library is opened only when a window is made: a program that
# reads its own /proc/self/maps finds no libSDL2 in the headless mode, even
# with a display at hand, but finds it in the window. With the library gone
# from the system, the interpreter and a stand-alone program run as they do
# when no window can be opened.
source "$(dirname "$0")/lib.bash" "$@"

# Writes "libSDL2" or "none" to the file named by its first argument.
cat >"$work/probe.bas" <<'BAS'
10 F$ = "none"
20 OPEN "/proc/self/maps" FOR INPUT AS #1
30 WHILE NOT EOF(1)
40 LINE INPUT #1, L$
50 IF INSTR(L$, "libSDL2") > 0 THEN F$ = "libSDL2"
60 WEND
70 CLOSE #1
80 OPEN COMMANDLINEARG$(1) FOR OUTPUT AS #1
90 PRINT #1, F$
100 CLOSE #1
BAS

# The answer without its line end (CR LF, as PRINT # writes it).
loaded() { tr -d '\r\n' <"$work/$1" 2>/dev/null; }

start_display 1024x768

"$corvale" --headless --data-arena 64 "$work/probe.bas" "$work/headless" </dev/null >/dev/null 2>&1 ||
    fail "the headless session failed"
[ "$(loaded headless)" = none ] || fail "the headless mode loaded the window library: $(loaded headless)"

"$corvale" --terminal --data-arena 64 "$work/probe.bas" "$work/terminal" </dev/null >/dev/null 2>&1 ||
    fail "the session without a terminal failed"
[ "$(loaded terminal)" = none ] || fail "the fallback from --terminal loaded the window library"

# The probe itself: in the window it must see the library.
start_corvale "$work/probe.bas" "$work/window"
wait_until 60 test -s "$work/window" || fail "the program in the window wrote no answer"
[ "$(loaded window)" = libSDL2 ] || fail "the window's process does not show the library: $(loaded window)"
close_window

# Hiding the library needs a private mount namespace; without one the rest
# cannot be checked here.
# awk reads to the end: leaving early would stop ldconfig with SIGPIPE, which
# pipefail counts as a failure.
library=$(ldconfig -p | awk '/libSDL2-2\.0\.so\.0 .*x86-64/ && !found {found = $NF} END {print found}')
[ -n "$library" ] || fail "ldconfig knows no libSDL2-2.0.so.0"
library=$(readlink -f "$library")
without_library() { unshare -m --propagation private sh -c 'mount --bind /dev/null "$0" && exec "$@"' "$library" "$@"; }
if ! without_library true 2>/dev/null; then
    echo "no private mount namespace here: the missing-library case is not checked"
    echo "window library loading: passed"
    exit 0
fi

printf '10 PRINT "NO WINDOW"\nCREATEEXE "%s"\n' "$work/packed" |
    "$corvale" --headless --data-arena 64 >"$work/create.out" 2>&1
[ -x "$work/packed.exe" ] || fail "CREATEEXE wrote no executable: $(cat "$work/create.out")"

out=$(printf 'PRINT 6*7\n' | without_library "$corvale" --data-arena 64 2>"$work/missing.err") ||
    fail "the interpreter failed without the library"
grep -qx ' 42 ' <<<"$out" || fail "the interpreter did not run headless: $out"
[ "$(cat "$work/missing.err")" = "corvale: no window could be opened; running headless" ] ||
    fail "unexpected message without the library: $(cat "$work/missing.err")"

out=$(without_library "$work/packed.exe" </dev/null 2>"$work/packed.err") ||
    fail "the stand-alone program failed without the library"
[ "$out" = "NO WINDOW" ] || fail "the stand-alone program's output: $out"
[ ! -s "$work/packed.err" ] || fail "the stand-alone program said: $(cat "$work/packed.err")"
echo "window library loading: passed"
