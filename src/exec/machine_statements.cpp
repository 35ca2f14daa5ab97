// The machine statements of classic PC listings: SYSTEM ends the
// interpreter, SLEEP waits, ENVIRON changes this process's environment,
// and OUT and WAIT, which talk to I/O ports this machine does not have,
// are accepted with their arguments checked.
#include <cstring>

#include "eval/arguments.h"
#include "eval/builtins.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/event_timers.h"
#include "exec/run_state.h"
#include "exec/statements.h"
#include "exec/trapping.h"
#include "files/channels.h"
#include "interp/host_link.h"
#include "interp/interpreter.h"
#include "interp/key_queue.h"
#include "platform/platform.h"

namespace {

// An integer expression from low to high, else "Illegal function call".
bool ranged_integer(Token*& cursor, int64_t low, int64_t high, int64_t* out) {
    *out = evaluate_integer(cursor);
    if (error_state.error_pending) return false;
    if (*out < low || *out > high) { raise_error("Illegal function call"); return false; }
    return true;
}

bool comma(Token*& cursor) {
    if (cursor->kind != ',') { raise_error("Syntax Error"); return false; }
    cursor++;
    return true;
}

// Waits up to ms milliseconds for a key, which stays to be read; Esc is a
// break.
void sleep_for(uint64_t ms) {
    uint64_t end = millisecond_clock() + ms;
    for (;;) {
        if (poll_break()) { input_break(); return; }
        if (key_waiting()) return;
        uint64_t now = millisecond_clock();
        if (now >= end) return;
        uint64_t left = end - now;
        platform_sleep_ms(static_cast<uint32_t>(left < 10 ? left : 10));
    }
}

}  // namespace

// SYSTEM [status]: files are closed and the interpreter ends with the
// status (0 by default) once the statement returns.
void stmt_system(Token*& cursor) {
    cursor++;
    int64_t status = 0;
    if (!is_statement_end(cursor) && !ranged_integer(cursor, 0, 255, &status)) return;
    close_all_channels();
    if (error_state.error_pending) return;
    interp.exit_status = static_cast<int>(status);
    interp.suppress_ready = true;
    run_state.run_halted = true;
    request_stop();
    if (host_link.close_request) host_link.close_request();
}

// SLEEP [seconds]: without a time (or with 0) until a key.
void stmt_sleep(Token*& cursor) {
    cursor++;
    int64_t seconds = 0;
    if (!is_statement_end(cursor) && !ranged_integer(cursor, 0, 4294967, &seconds)) return;
    if (seconds == 0) {
        if (wait_key_or_break() && !stop_is_requested()) input_break();
        return;
    }
    sleep_for(static_cast<uint64_t>(seconds) * 1000);
}

// OUT port, value.
void stmt_out(Token*& cursor) {
    cursor++;
    int64_t port, value;
    if (ranged_integer(cursor, 0, 65535, &port) && comma(cursor)) ranged_integer(cursor, 0, 255, &value);
}

// WAIT port, and[, xor]: would wait for the port; there is none, so it
// returns at once.
void stmt_wait(Token*& cursor) {
    cursor++;
    int64_t port, mask, flip;
    if (!ranged_integer(cursor, 0, 65535, &port) || !comma(cursor) || !ranged_integer(cursor, 0, 255, &mask)) return;
    if (cursor->kind == ',') {
        cursor++;
        ranged_integer(cursor, 0, 255, &flip);
    }
}

// ENVIRON "name=value": the name is folded to upper case as the classic
// interpreter kept it; an empty value removes the variable.
void stmt_environ(Token*& cursor) {
    cursor++;
    Value v;
    if (!string_argument(cursor, &v)) return;
    char text[256];
    if (v.length >= sizeof text) { raise_error("Illegal function call"); return; }
    std::memcpy(text, v.text, v.length);
    text[v.length] = 0;
    char* equals = std::strchr(text, '=');
    if (!equals || equals == text) { raise_error("Illegal function call"); return; }
    *equals = 0;
    for (char* p = text; *p; p++)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 32);
    if (!platform_set_environment(text, equals + 1)) raise_error("Out of memory");
}
