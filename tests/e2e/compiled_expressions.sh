#!/usr/bin/env bash
# Expressions of program lines are compiled on their first evaluation; the
# direct line is read by the token walker. Each expression below is printed
# by a one-line program and then by the direct line, with the same variables
# set, and the two answers (values or error messages) must be the same. A
# line of the table that starts with "! " is a statement, run the same way.
set -u
binary=$(realpath "$1")
cases=$(dirname "$0")/compiled_expressions.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

setup='A% = 7: B& = -3: C&& = 9000000000000000000: X! = 1.5: Y# = -2.25: S$ = "abc": T$ = "abd": DIM M(3, 3): M(2, 1) = 4: DEF FNF(Z) = Z * 2 + A%'
{
  while IFS= read -r expression; do
    case $expression in '#'* | '') continue ;; esac
    case $expression in '! '*) statement=${expression#! } ;; *) statement="PRINT $expression" ;; esac
    printf 'NEW\n10 %s\n20 %s\nRUN\n%s\n' "$setup" "$statement" "$statement"
  done < "$cases"
} > "$work/in"
"$binary" --headless --data-arena 64 < "$work/in" > "$work/out" 2>&1

# The answer after each RUN and after each direct PRINT: the lines up to the
# next "Ready.", a program's " in 20" taken off its error message.
awk -v work="$work" '
  !started { started = /^Ready\.$/; next }
  /^RUN$/ { mode = "program"; answer = ""; next }
  mode == "" && !/^(NEW|10 .*|20 .*)$/ { mode = "direct"; expression = $0; answer = ""; next }
  /^Ready\.$/ {
    if (mode == "program") program = answer
    else if (mode == "direct") printf "%s\t%s\t%s\n", expression, program, answer > (work "/pairs")
    mode = ""; next
  }
  mode != "" { sub(/ in 20$/, ""); answer = answer (answer == "" ? "" : " | ") $0 }
' "$work/out"

failed=0
count=0
while IFS=$'\t' read -r expression program direct; do
  count=$((count + 1))
  if [ "$program" != "$direct" ]; then
    echo "FAIL: $expression: compiled gives [$program], walker gives [$direct]"
    failed=1
  fi
done < "$work/pairs"
expected=$(grep -cv '^#\|^$' "$cases")
if [ "$count" != "$expected" ]; then
  echo "FAIL: $count answers for $expected expressions"; failed=1
fi
exit $failed
