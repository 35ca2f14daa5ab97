# Shared by the window sessions: a private X display with a window manager,
# the interpreter in its window, keys through xdotool, screenshots through
# ImageMagick's import. Sourced with the corvale binary as $1 and the
# picture comparer as $2.
set -euo pipefail
# A command that fails outside fail() ends the session too: say which.
set -E
trap 'echo "FAIL: line $LINENO of $(basename "${BASH_SOURCE[0]}"): $BASH_COMMAND" >&2' ERR

corvale=$1
picture_compare=$2
work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/../shared/waiting.bash"
corvale_pid=""
xvfb_pid=""
wm_pid=""
win=""

process_running() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null; }
process_ended() { ! process_running "$1"; }

# Ends one of our processes: politely, then, after ten seconds, for good,
# saying so, since a process that ignores SIGTERM is a fault worth seeing.
stop_process() {
    [ -n "$2" ] || return 0
    kill "$2" 2>/dev/null || true
    if ! wait_until 10 process_ended "$2"; then
        echo "FAIL: $1 did not end within 10 s of SIGTERM" >&2
        kill -KILL "$2" 2>/dev/null || true
        cleanup_status=1
    fi
    wait "$2" 2>/dev/null || true
}

# The interpreter first, while its display is still there to close on.
cleanup() {
    cleanup_status=0
    stop_watchdog
    stop_process "the interpreter" "$corvale_pid"
    # Under Wine the server lingers for a few seconds with the desktop of
    # this display, and the next session's program would join it and take
    # this display's size for its monitor.
    if [ -n "${WINEPREFIX:-}" ]; then wineserver -k 2>/dev/null || true; fi
    stop_process "the window manager" "$wm_pid"
    stop_process "Xvfb" "$xvfb_pid"
    rm -rf "$work"
    return $cleanup_status
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in "$work"/corvale.err "$work"/xvfb.log "$work"/openbox.log; do
        [ -s "$f" ] && { echo "--- $(basename "$f")" >&2; cat "$f" >&2; }
    done
    exit 1
}

# A display of the given size (WxH) on a free number, and Openbox on it, so
# that focus, closing and full screen behave as on a desktop. Once in a CI
# run the window manager has not answered within 30 s (its log was not kept
# then); a display that does not come up in 10 s is replaced, twice at most,
# with what its programs printed kept in the logs.
start_display() {
    local attempt
    for attempt in 1 2 3; do
        try_display "$1" && return 0
        echo "display attempt $attempt: $(cat "$work/waiting_for")" >>"$work/xvfb.log"
        stop_process "the window manager" "$wm_pid"
        stop_process "Xvfb" "$xvfb_pid"
        wm_pid="" xvfb_pid=""
    done
    fail "no display with a window manager could be started"
}

try_display() {
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" 2>>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_until 10 test -s "$work/display" || return 1
    DISPLAY=:$(head -n1 "$work/display")
    export DISPLAY
    openbox --sm-disable >>"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wait_until 10 wmctrl -m >/dev/null 2>&1
}

find_window() {
    win=$(xdotool search --onlyvisible --name '^Corvale BASIC$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ]
}

window_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ]; }

# Starts the interpreter in its window with the exit snapshots in $work and
# waits until its window has the keyboard.
# The cursor stands still (CORVALE_CURSOR_BLINK=0) unless a session asks
# for it to blink, so that two shots of a settled screen agree.
start_corvale() {
    CORVALE_CURSOR_BLINK=${CORVALE_CURSOR_BLINK:-0} "$corvale" --data-arena 64 --png "$work/out.png" --screen "$work/screen.txt" "$@" \
        >"$work/corvale.out" 2>"$work/corvale.err" &
    corvale_pid=$!
    wait_until 60 find_window || fail "no window titled Corvale BASIC appeared"
    xdotool windowactivate "$win" 2>/dev/null || true
    wait_until 30 window_focused || fail "the window did not get the focus"
}

type_line() {
    xdotool type --delay 15 -- "$1"
    xdotool key Return
}

# Prints WIDTH HEIGHT X Y of the window's client area.
window_geometry() {
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$win")"
    echo "$WIDTH $HEIGHT $X $Y"
}

window_size_is() { [ "$(window_geometry | cut -d' ' -f1,2)" = "$1 $2" ]; }
window_place_is() { [ "$(window_geometry | cut -d' ' -f3,4)" = "$1 $2" ]; }

# Screenshots the window into $1 (binary PPM) once two shots a second apart
# agree, so that a repaint in progress is not what gets compared.
steady_screenshot() {
    local previous="$work/previous.ppm" deadline=$((SECONDS + 60))
    import -window "$win" -depth 8 ppm:"$previous"
    while ((SECONDS < deadline)); do
        sleep 1
        import -window "$win" -depth 8 ppm:"$1"
        cmp -s "$previous" "$1" && return 0
        cp "$1" "$previous"
    done
    fail "the window's picture did not settle"
}

# The text row (from 0) of the editor's cursor in the 1024x768 shot $1:
# the cell at column 0 whose lowest two pixel rows are the default
# foreground, the overwrite-mode cursor over a blank cell (no letter or
# digit of the font reaches those rows).
cursor_row() {
    convert "$1" -crop 8x768+0+0 +repage -scale '1x768!' -depth 8 txt:- |
        awk -F'[,:]' '$2 % 16 == 14 && /#FFFFFF/ {under[$2] = 1}
                      $2 % 16 == 15 && /#FFFFFF/ && under[$2 - 1] && row == "" {row = ($2 - 15) / 16}
                      END {print row}'
}

corvale_running() { process_running "$corvale_pid"; }

# Closes the window as the user does (the window manager's close) and waits
# for the process; sets close_ms to the time it took and exit_status.
close_window() {
    local start end
    start=$(date +%s%N)
    wmctrl -ic "$win"
    wait_until 30 eval '! corvale_running' || fail "the process did not end after the window was closed"
    end=$(date +%s%N)
    close_ms=$(((end - start) / 1000000))
    exit_status=0
    wait "$corvale_pid" || exit_status=$?
    corvale_pid=""
}

# CPU time (in clock ticks) the interpreter thread has used.
interpreter_ticks() {
    local task
    for task in /proc/"$corvale_pid"/task/*; do
        if [ "$(cat "$task/comm" 2>/dev/null)" = interpreter ]; then
            awk '{print $14 + $15}' "$task/stat"
            return
        fi
    done
    echo 0
}
