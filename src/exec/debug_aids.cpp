// Breakpoints, TRON and TRACE as the run loop sees them at line starts.
#include "exec/debug_aids.h"

#include "console/console.h"
#include "console/output.h"
#include "console/print.h"
#include "eval/data_arena.h"
#include "exec/run_state.h"

DebugState debug_state;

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
    debug_state.line_start_work = debug_state.breakpoint_count != 0 || debug_state.tron || debug_state.watch_count != 0;
}

void reset_debugging_aids() {
    debug_state.tron = false;
    debug_state.watch_count = 0;
    debug_state.breakpoint_count = 0;
    refresh_line_start_work();
    run_state.skip_breakpoint_once = false;
}
