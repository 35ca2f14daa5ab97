// The state of the debugging aids: breakpoints, TRON and TRACE watches,
// and what the run loop prints or does with them at line starts.
#pragma once
#include <cstdint>

constexpr int MAX_BREAKPOINTS = 64;
constexpr int MAX_TRACE_WATCHES = 32;

struct DebugState {
    uint32_t breakpoints[MAX_BREAKPOINTS];
    int breakpoint_count;
    bool tron;
    uint32_t tron_low, tron_high;
    char watches[MAX_TRACE_WATCHES][40];
    int watch_count;
    // Set while breakpoints, TRON or watches give a line start work to do,
    // or while the fast paths are off (no line step is then done in place):
    // the one test the run loop makes at line starts.
    bool line_start_work;
};
extern DebugState debug_state;
// After any change of the breakpoints, TRON or the watches.
void refresh_line_start_work();
// Turns the fast paths on or off (see eval/fast_paths.h); the token caches
// are dropped, so the next run sets up its paths afresh.
void set_fast_paths(bool on);

bool is_breakpoint(uint32_t line_number);
// TRON's [n] and TRACE's {watches} at the start of a program line.
void trace_line_start(uint32_t line_number);
// NEW: tracing off, watches and breakpoints removed.
void reset_debugging_aids();

struct Token;
// BREAK [CLEAR | LIST | DELETE line,... | line,...]: first word of a typed line only.
void command_break(Token*& cursor);
// TRON [line [- line]], TROFF, TRACE [OFF | name,...].
void stmt_tron(Token*& cursor);
void stmt_troff(Token*& cursor);
void stmt_trace(Token*& cursor);
