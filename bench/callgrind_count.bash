# Sourced by bench/callgrind.sh and bench/shapes.sh.
source "$(dirname "${BASH_SOURCE[0]}")/install_missing.bash"

# require_valgrind SCRIPT: installs valgrind when missing (see
# install_missing) and stops the script when there is none.
require_valgrind() {
  install_missing valgrind
  command -v valgrind > /dev/null || { echo "$1 needs valgrind" >&2; exit 1; }
}

# count_instructions BINARY PROGRAM TRANSCRIPT: prints the instructions
# (callgrind's Ir) of one headless run of the program, or "failed"; the
# transcript goes to the file named. Several may run at once: each keeps
# valgrind's log beside its transcript.
count_instructions() {
  if valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file="$3.valgrind" \
      "$1" --headless --data-arena 64 "$2" < /dev/null > "$3" 2>&1; then
    awk '/Collected :/ { print $NF; found = 1 } END { if (!found) print "failed" }' "$3.valgrind"
  else
    echo failed
  fi
}
