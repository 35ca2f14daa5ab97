#!/usr/bin/env bash
# Runs one classic-dialect pair: NAME.in typed with --classic must give
# NAME.classic.out (and NAME.classic.screen, when present), and the same
# keys without it NAME.out, the transcript of this system's own dialect.
# NAME.classic.pixels and NAME.pixels, when present, list pixels of each
# session's picture. NAME.files/ is copied into both sessions' folders.
set -u
here=$(dirname "$(realpath "$0")")
binary=$1
input=$(realpath "$2")
base=${input%.in}
name=$(basename "$base")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/classic" "$work/default"
for side in classic default; do
  cp "$input" "$work/$side/$name.in"
  [ -d "$base.files" ] && cp -r "$base.files" "$work/$side/$name.files"
done
cp "$base.classic.out" "$work/classic/$name.out"
[ -f "$base.classic.screen" ] && cp "$base.classic.screen" "$work/classic/$name.screen"
[ -f "$base.classic.pixels" ] && cp "$base.classic.pixels" "$work/classic/$name.pixels"
[ -f "$base.pixels" ] && cp "$base.pixels" "$work/default/$name.pixels"
echo "--classic" > "$work/classic/$name.args"
cp "$base.out" "$work/default/$name.out"
failed=0
echo "== with --classic"
bash "$here/run_case.sh" "$binary" "$work/classic/$name.in" "${3:-}" || failed=1
echo "== without it"
bash "$here/run_case.sh" "$binary" "$work/default/$name.in" "${3:-}" || failed=1
exit $failed
