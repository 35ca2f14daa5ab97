# Shared by the terminal sessions: the interpreter in the terminal of a
# private tmux server, keys through send-keys, the screen through
# capture-pane. Sourced with the corvale binary as $1.
set -euo pipefail

corvale=$1
work=$(mktemp -d)
printf 'set -g remain-on-exit on\nset -g status off\n' >"$work/tmux.conf"

# Each session has a tmux server of its own: a new one never meets the
# last one still shutting down.
server=0
tm() { tmux -S "$work/tmux.$server.sock" -f "$work/tmux.conf" "$@"; }

cleanup() {
    local socket
    for socket in "$work"/tmux.*.sock; do
        tmux -S "$socket" kill-server 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- the terminal shows:" >&2
    tm capture-pane -p >&2 2>/dev/null || true
    exit 1
}

# Runs the command until it succeeds or the deadline (seconds) passes.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

screen_text() { tm capture-pane -p; }
screen_has() { screen_text | grep -qF -- "$1"; }
# Waits until the terminal shows the text.
expect_screen() { wait_until 20 screen_has "$1" || fail "the terminal never showed: $1"; }

# Waits until the terminal shows the text on exactly n rows.
rows_with() { [ "$(screen_text | grep -cF -- "$1")" = "$2" ]; }
expect_rows_with() { wait_until 20 rows_with "$1" "$2" || fail "not $2 rows show: $1"; }

pane() { tm display -p "$1"; }
cursor_at() { [ "$(pane '#{cursor_x},#{cursor_y}')" = "$1" ]; }
expect_cursor() { wait_until 20 cursor_at "$1" || fail "the cursor is at $(pane '#{cursor_x},#{cursor_y}'), not $1"; }

# Row n (1-based) of the screen.
screen_row() { screen_text | sed -n "${1}p"; }
row_is() { [ "$(screen_row "$1")" = "$2" ]; }
expect_row() { wait_until 20 row_is "$1" "$2" || fail "row $1 is not: $2"; }

# Starts the interpreter in a COLUMNSxROWS terminal; extra words go into its
# environment (TERM=..., COLORTERM=...). The shell around it records the
# terminal settings before and after, and the exit status.
start_corvale() {
    local columns=$1 rows=$2
    shift 2
    server=$((server + 1))
    tm new-session -d -x "$columns" -y "$rows" \
        "stty -g >'$work/stty.before'; env $* '$corvale' --terminal --data-arena 64 \
         --screen '$work/screen.txt' --png '$work/out.png'; echo \$? >'$work/status'; \
         stty -g >'$work/stty.after'"
    expect_screen "Ready."
}

type_line() {
    tm send-keys -l -- "$1"
    tm send-keys Enter
}

keys() { tm send-keys "$@"; }
