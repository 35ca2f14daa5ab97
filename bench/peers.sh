#!/usr/bin/env bash
# Times the workloads of bench/ side by side: ours and the peer BASICs that
# Debian ships (Matrix Brandy, yabasic, bwBASIC), each running its own
# version of the same program from bench/peers/, taking turns run by run.
# Prints the median of RUNS runs per interpreter and workload, and our time
# over the fastest peer's.
# Installs missing peers with apt-get, except under CI, where a missing peer
# is left out. A run longer than LIMIT seconds is stopped and shown as such.
#
#   bench/peers.sh [binary]      environment: RUNS (default 3), LIMIT (60),
#                                PEERS (default "brandy yabasic bwbasic")
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=$(realpath "${1:-$here/../build/corvale}")
runs=${RUNS:-3}
limit=${LIMIT:-60}

read -r -a peers <<<"${PEERS:-brandy yabasic bwbasic}"
declare -A extension=([brandy]=brandy.bas [yabasic]=yab [bwbasic]=bw.bas)

source "$here/install_missing.bash"
install_missing "${peers[@]}"
present=()
for p in "${peers[@]}"; do
  if command -v "$p" > /dev/null; then present+=("$p"); else echo "($p is not installed: left out)" >&2; fi
done

# The command line that runs a program file with an interpreter, in cmd.
set_command() {  # interpreter, file
  case $1 in
    ours) cmd=("$binary" --headless --data-arena 64 "$2") ;;
    brandy) cmd=(env SDL_VIDEODRIVER=dummy brandy -quit "$2") ;;
    yabasic) cmd=(yabasic "$2") ;;
    bwbasic) cmd=(bwbasic "$2") ;;
  esac
}

# Seconds of one run, or ">LIMIT" when it was stopped.
run_time() {  # interpreter, file
  local start end status cmd
  set_command "$1" "$2"
  start=$(date +%s.%N)
  timeout "$limit" "${cmd[@]}" < /dev/null > /dev/null 2>&1
  status=$?
  end=$(date +%s.%N)
  if [ $status -eq 124 ]; then echo ">$limit"; else echo "$end - $start" | bc; fi
}

# The median of the seconds given, or ">LIMIT" if a run was stopped.
median_of() {
  case " $* " in *" >"*) echo ">$limit"; return ;; esac
  printf '%s\n' "$@" | sort -g | awk '{ t[NR] = $1 } END { printf "%.3f", (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'
}

# Ours is timed from a fresh copy: the file the linker wrote has been seen
# to run the same code half again slower here than a copy of it does (the
# way its pages happen to be held), which an installed binary is not.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$binary" "$work/corvale"
binary=$work/corvale

cd "$here"
printf '%-16s %10s' workload ours
for p in "${present[@]}"; do printf ' %10s' "$p"; done
printf ' %18s\n' "ours/fastest peer"
for program in *.bas; do
  workload=${program%.bas}
  # The interpreters take turns run by run, so that a change in the
  # machine's load falls on all of them alike; one stopped once is not
  # run again.
  names=(ours) files=("$program")
  for p in "${present[@]}"; do
    file=peers/$workload.${extension[$p]}
    if [ -f "$file" ]; then names+=("$p"); files+=("$file"); fi
  done
  declare -A times=()
  for ((r = 0; r < runs; r++)); do
    for i in "${!names[@]}"; do
      case ${times[$i]:-} in *'>'*) continue ;; esac
      times[$i]+=" $(run_time "${names[$i]}" "${files[$i]}")"
    done
  done
  ours=$(median_of ${times[0]})
  printf '%-16s %10s' "$workload" "$ours"
  fastest=""
  for p in "${present[@]}"; do
    t=-
    for i in "${!names[@]}"; do [ "${names[$i]}" = "$p" ] && t=$(median_of ${times[$i]}); done
    printf ' %10s' "$t"
    case $t in '>'* | -) continue ;; esac
    if [ -z "$fastest" ] || [ "$(echo "$t < $fastest" | bc)" = 1 ]; then fastest=$t; fi
  done
  unset times
  if [ -n "$fastest" ] && [ "${ours:0:1}" != ">" ] && [ "$(echo "$fastest > 0" | bc)" = 1 ]; then
    printf ' %18.2f\n' "$(echo "scale=4; $ours / $fastest" | bc)"
  else
    printf ' %18s\n' -
  fi
done
