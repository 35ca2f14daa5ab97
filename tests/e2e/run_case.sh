#!/usr/bin/env bash
# Runs one headless session: CASE.in is typed, the transcript from the first
# "Ready." on is compared with CASE.out; CASE.screen, when present, with the
# text screen at exit; CASE.args holds extra arguments (one line); CASE.pixels
# lists pixels the picture at exit must show, checked with the png_pixels
# tool named as the third argument. The session runs in a fresh folder
# holding a copy of CASE.files/, if any. CASE.mask, when present, is a sed
# script applied to the transcript first (to hide machine-dependent text
# such as addresses).
set -u
binary=$(realpath "$1")
input=$(realpath "$2")
base=${input%.in}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=()
[ -f "$base.args" ] && read -r -a args < "$base.args"
[ -f "$base.pixels" ] && args=(--png "$work/.png" "${args[@]}")
[ -d "$base.files" ] && cp -r "$base.files/." "$work/"
cd "$work"
"$binary" --headless --data-arena 64 --screen "$work/.screen" "${args[@]}" < "$input" > "$work/.out" 2> "$work/.err"
status=$?
if [ $status -ne 0 ]; then
  echo "exit status $status"; cat "$work/.err"; exit 1
fi
# The transcript from the first "Ready." line on.
sed -n '/^Ready\.$/,$p' "$work/.out" > "$work/.transcript"
[ -f "$base.mask" ] && sed -E -i -f "$base.mask" "$work/.transcript"
failed=0
if ! diff -u "$base.out" "$work/.transcript"; then failed=1; fi
if [ -f "$base.screen" ] && ! diff -u "$base.screen" "$work/.screen"; then failed=1; fi
if [ -f "$base.pixels" ] && ! "$3" "$work/.png" "$base.pixels"; then failed=1; fi
exit $failed
