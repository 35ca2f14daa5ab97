# Bounded waiting for the session scripts, sourced once $work exists.
# Every wait has its own deadline and failure message; on top of that a
# watchdog ends a session still running 15 s before ctest's TIMEOUT (passed
# as TEST_TIMEOUT) would kill it without a word, saying what the script
# last waited for and which of its commands were still running.

# Runs the command until it succeeds or the deadline (seconds) passes.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    echo "$*" >"$work/waiting_for"
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# The script takes TERM as a failure once its current command has ended;
# the watchdog ends that command by ending the script's children.
trap 'exit 1' TERM
watchdog_pid=""

start_watchdog() {
    local budget=$((${TEST_TIMEOUT:-120} - 15)) script=$$
    (
        # Stopped at the end of the session, it takes its sleep along.
        trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
        sleep "$budget" >/dev/null 2>&1 &
        sleeper=$!
        wait "$sleeper"
        {
            echo "FAIL: still running after $budget s; the last wait was for: $(cat "$work/waiting_for" 2>/dev/null)"
            echo "--- running:"
            ps -o pid,etime,args --ppid "$script"
        } >&2
        kill -TERM "$script"
        pkill -TERM -P "$script"
    ) &
    watchdog_pid=$!
}

stop_watchdog() {
    if [ -n "$watchdog_pid" ]; then kill "$watchdog_pid" 2>/dev/null || true; fi
    watchdog_pid=""
}

start_watchdog
