// Breakpoints, TRON and TRACE as the run loop sees them at line starts.
#include "exec/debug_aids.h"

#include "console/console.h"
#include "console/output.h"
#include "console/print.h"
#include "eval/data_arena.h"
#include "eval/fast_paths.h"
#include "exec/run_state.h"
#include "program/program_store.h"

#ifdef CORVALE_FAST_PATHS_OFF
bool fast_paths_on = false;
#else
bool fast_paths_on = true;
#endif

DebugState debug_state = [] {
    DebugState fresh{};
    fresh.line_start_work = !fast_paths_on;
    return fresh;
}();

bool is_breakpoint(uint32_t line_number) {
    for (int i = 0; i < debug_state.breakpoint_count; i++)
        if (debug_state.breakpoints[i] == line_number) return true;
    return false;
}

static void print_watch(const char* name) {
    console_put_string(name);
    console_put_char('=');
    Descriptor* d = find_variable(name, false);
    if (!d) {
        console_put_string("<undefined>");
        return;
    }
    Value v = load_value(d->slot, d->type);
    if (v.type == VT_STRING) out_char('"');
    print_value(v);
    if (v.type == VT_STRING) out_char('"');
}

void trace_line_start(uint32_t line_number) {
    if (debug_state.tron && line_number >= debug_state.tron_low && line_number <= debug_state.tron_high) {
        console_put_char('[');
        print_line_number(line_number);
        console_put_char(']');
    }
    if (debug_state.watch_count == 0) return;
    console_put_string(" {");
    for (int i = 0; i < debug_state.watch_count; i++) {
        if (i) console_put_char(' ');
        print_watch(debug_state.watches[i]);
    }
    console_put_char('}');
}

void refresh_line_start_work() {
    debug_state.line_start_work =
        debug_state.breakpoint_count != 0 || debug_state.tron || debug_state.watch_count != 0 || !fast_paths_on;
}

void set_fast_paths(bool on) {
    fast_paths_on = on;
    refresh_line_start_work();
    // What was compiled or noted under the other setting is dropped.
    drop_token_caches();
}

void reset_debugging_aids() {
    debug_state.tron = false;
    debug_state.watch_count = 0;
    debug_state.breakpoint_count = 0;
    refresh_line_start_work();
    run_state.skip_breakpoint_once = false;
}
