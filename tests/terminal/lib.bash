# Shared by the terminal sessions: the interpreter in the terminal of a
# private tmux server, keys through send-keys, the screen through
# capture-pane. Sourced with the corvale binary as $1.
set -euo pipefail

corvale=$1
work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/../shared/waiting.bash"
printf 'set -g remain-on-exit on\nset -g status off\n' >"$work/tmux.conf"

# Each session has a tmux server of its own: a new one never meets the
# last one still shutting down.
server=0
tm() { tmux -S "$work/tmux.$server.sock" -f "$work/tmux.conf" "$@"; }

# The process session each server's pane leads (its shell's id, by server).
pane_sessions=()

session_over() { ! pgrep -s "$1" >/dev/null; }

# Kills the current tmux server and waits until its pane's processes have
# ended: they outlive the server briefly, and the shell around the
# interpreter writes into $work as it ends.
end_session() {
    local sid=${pane_sessions[$server]:-}
    tm kill-server 2>/dev/null || true
    [ -z "$sid" ] && return 0
    wait_until 20 session_over "$sid" || {
        echo "FAIL: the pane's processes outlived their terminal by 20 s:" >&2
        pgrep -a -s "$sid" >&2 || true
        return 1
    }
}

cleanup() {
    local status=0 last=$server
    stop_watchdog
    for ((server = 1; server <= last; server++)); do
        end_session || status=1
    done
    rm -rf "$work"
    return $status
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- the terminal shows:" >&2
    tm capture-pane -p >&2 2>/dev/null || true
    exit 1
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
    pane_sessions[$server]=$(pane '#{pane_pid}')
    expect_screen "Ready."
}

type_line() {
    tm send-keys -l -- "$1"
    tm send-keys Enter
}

keys() { tm send-keys "$@"; }
