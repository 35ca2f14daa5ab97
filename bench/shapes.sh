#!/usr/bin/env bash
# Instructions (callgrind's Ir) per execution of one statement shape: each
# shape is a small program whose loop runs SMALL and then LARGE times, and
# the difference of the two counts over LARGE - SMALL iterations is what
# one iteration costs, free of start-up and of the work done once. Where a
# shape names a baseline (the bare loop around it), the baseline's cost is
# taken off as well, leaving the statement alone. Given two binaries it
# prints both and the change of the second against the first.
#
#   bench/shapes.sh [binary [binary]] [shape...]
#   environment: SMALL (default 1000), LARGE (default 11000), JOBS (nproc)
#
# With no binary, build/corvale is measured; with no shape, all of them.
# A shape whose program did not print its closing "done" is marked failed.
# valgrind is installed from Debian's packages when missing, except under CI.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
small=${SMALL:-1000}
large=${LARGE:-11000}
jobs=${JOBS:-$(nproc)}

# name, baseline (a shape measured first, or -), program: lines split by
# "|", @N the number of iterations. Every program prints "done" at its end
# (line 60) and keeps its subroutines from line 100 on.
shapes=(
  "for_empty|-|10 FOR I = 1 TO @N: NEXT"
  "for_empty_long|-|10 FOR I& = 1 TO @N: NEXT"
  "for_two_lines|-|10 FOR I = 1 TO @N|20 NEXT"
  "for_two_lines_long|-|10 FOR I& = 1 TO @N|20 NEXT"
  "X=X+I*2|for_empty|10 FOR I = 1 TO @N: X = X + I * 2: NEXT"
  "X&=X&+I&*2|for_empty_long|10 FOR I& = 1 TO @N: X& = X& + I& * 2: NEXT"
  "X=X+1|for_empty|10 FOR I = 1 TO @N: X = X + 1: NEXT"
  "V&=I&_MOD_K|for_empty_long|10 FOR I& = 1 TO @N: V& = I& MOD 16: NEXT"
  "IF_V<K_false|for_two_lines|10 FOR I = 1 TO @N|20 IF I < 0 THEN X = 1|30 NEXT"
  "IF_V>K_THEN_X=1|for_two_lines|10 FOR I = 1 TO @N|20 IF I > 0 THEN X = 1|30 NEXT"
  "IF_V=K_ELSE|for_two_lines|10 FOR I = 1 TO @N|20 IF I = 0 THEN X = 1 ELSE X = 2|30 NEXT"
  "IF_V_MOD_K=0_false|for_two_lines_long|10 FOR I& = 1 TO @N|20 IF I& MOD 7 = 7 THEN X = 1|30 NEXT"
  "A(V)=I|for_empty|5 DIM A(10): J = 5|10 FOR I = 1 TO @N: A(J) = I: NEXT"
  "X=A(V)|for_empty|5 DIM A(10): J = 5|10 FOR I = 1 TO @N: X = A(J): NEXT"
  "A(I)=A(I-1)+1|for_empty|5 DIM A(@N)|10 FOR I = 1 TO @N: A(I) = A(I - 1) + 1: NEXT"
  "GOSUB_RETURN|for_empty|10 FOR I = 1 TO @N: GOSUB 100: NEXT|100 RETURN"
  "WHILE_I<N_I=I+1|-|10 WHILE I < @N: I = I + 1: WEND"
  "GOTO_loop_I=I+1|-|10 I = I + 1: IF I < @N THEN 10"
  "X=SQR(I)|for_empty|10 FOR I = 1 TO @N: X = SQR(I): NEXT"
  "X=I^2|for_empty|10 FOR I = 1 TO @N: X = I ^ 2: NEXT"
  "R=R+RND(1)|for_empty|10 FOR I = 1 TO @N: R = R + RND(1): NEXT"
  "Y=FNA(I)|for_empty|5 DEF FNA(X) = X * X + 1|10 FOR I = 1 TO @N: Y = FNA(I): NEXT"
  "S\$=MID\$(T\$,2,3)|for_empty|5 T\$ = \"ABCDEFGH\"|10 FOR I = 1 TO @N: S\$ = MID\$(T\$, 2, 3): NEXT"
  "IF_A\$>B\$_false|for_two_lines|5 A\$ = \"ABCDEFGH\": B\$ = \"ABCDEFGX\"|10 FOR I = 1 TO @N|20 IF A\$ > B\$ THEN X = 1|30 NEXT"
)

binaries=()
wanted=()
for arg in "$@"; do
  if [ -f "$arg" ] && [ -x "$arg" ]; then binaries+=("$(realpath "$arg")"); else wanted+=("$arg"); fi
done
[ ${#binaries[@]} -gt 0 ] || binaries=("$(realpath "$here/../build/corvale")")
if [ ${#binaries[@]} -gt 2 ]; then echo "bench/shapes.sh: at most two binaries" >&2; exit 2; fi
if ! [[ $small =~ ^[0-9]+$ && $large =~ ^[0-9]+$ ]] || [ "$large" -le "$small" ]; then
  echo "bench/shapes.sh: SMALL and LARGE must be whole numbers, LARGE the greater" >&2
  exit 2
fi

source "$here/callgrind_count.bash"
require_valgrind bench/shapes.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A baseline_of program_of
names=()
for shape in "${shapes[@]}"; do
  IFS='|' read -r name baseline program <<<"$shape"
  names+=("$name")
  baseline_of[$name]=$baseline
  program_of[$name]=$program
done

# The shapes asked for and the baselines they need, each once.
selected=()
select_shape() {
  local s
  for s in "${selected[@]}"; do [ "$s" = "$1" ] && return; done
  [ "${baseline_of[$1]}" = - ] || select_shape "${baseline_of[$1]}"
  selected+=("$1")
}
if [ ${#wanted[@]} -eq 0 ]; then wanted=("${names[@]}"); fi
for w in "${wanted[@]}"; do
  if [ -z "${program_of[$w]+set}" ]; then
    echo "bench/shapes.sh: $w is neither a shape nor an executable; the shapes are:" >&2
    printf '  %s\n' "${names[@]}" >&2
    exit 2
  fi
  select_shape "$w"
done

# The program of a shape at a size, one line per "|", with the closing lines.
write_program() {  # shape index, size, file
  local name=${selected[$1]}
  { tr '|' '\n' <<<"${program_of[$name]//@N/$2}"; printf '60 PRINT "done"\n70 END\n'; } |
    sort -n -k1,1 > "$3"
}

# Every run at once, JOBS at a time; each leaves its count in a file.
for b in "${!binaries[@]}"; do
  for s in "${!selected[@]}"; do
    for size in "$small" "$large"; do
      base=$work/$b.$s.$size
      write_program "$s" "$size" "$base.bas"
      while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
      (
        count=$(count_instructions "${binaries[$b]}" "$base.bas" "$base.out")
        grep -qx ' *done *' "$base.out" || count=failed
        echo "$count" > "$base.count"
      ) &
    done
  done
done
wait

# Instructions per iteration of a shape for a binary, or "failed".
per_iteration() {  # binary index, shape index
  local a b
  a=$(cat "$work/$1.$2.$small.count") b=$(cat "$work/$1.$2.$large.count")
  if [ "$a" = failed ] || [ "$b" = failed ]; then echo failed; return; fi
  awk -v a="$a" -v b="$b" -v n=$((large - small)) 'BEGIN { printf "%.1f", (b - a) / n }'
}

declare -A cost
for b in "${!binaries[@]}"; do
  for s in "${!selected[@]}"; do cost[$b.${selected[$s]}]=$(per_iteration "$b" "$s"); done
done

# The cost of the shape less its baseline's, or "-".
alone() {  # binary index, shape
  local base=${baseline_of[$2]} own=${cost[$1.$2]}
  if [ "$base" = - ] || [ "$own" = failed ] || [ "${cost[$1.$base]}" = failed ]; then echo -; return; fi
  awk -v a="$own" -v b="${cost[$1.$base]}" 'BEGIN { printf "%.1f", a - b }'
}

for b in "${!binaries[@]}"; do echo "binary $((b + 1)): ${binaries[$b]}"; done
echo "Ir per iteration ($small and $large iterations); 'alone': less the baseline loop"
printf '%-20s %-15s %10s %8s' shape baseline "Ir 1" alone
if [ ${#binaries[@]} -eq 2 ]; then printf ' %10s %8s %9s' "Ir 2" alone "2 vs 1"; fi
printf '\n'
for w in "${wanted[@]}"; do
  printf '%-20s %-15s %10s %8s' "$w" "${baseline_of[$w]}" "${cost[0.$w]}" "$(alone 0 "$w")"
  if [ ${#binaries[@]} -eq 2 ]; then
    printf ' %10s %8s' "${cost[1.$w]}" "$(alone 1 "$w")"
    if [ "${cost[0.$w]}" != failed ] && [ "${cost[1.$w]}" != failed ]; then
      awk -v a="${cost[0.$w]}" -v b="${cost[1.$w]}" 'BEGIN { printf " %+8.2f%%", (b - a) * 100 / a }'
    else
      printf ' %9s' -
    fi
  fi
  printf '\n'
done
