// The steps from one line (or statement) to the next that the run loop and
// the statement records take in place: they only count the step, and leave
// the long way (line-start checks, the break poll every 256 steps) to the
// run loop.
#pragma once
#include "eval/fast_paths.h"
#include "exec/debug_aids.h"
#include "exec/run_state.h"

// Whether the step to this position must take the long way: a program line
// start with breakpoints, TRON or TRACE to look at, or any step while the
// fast paths are off.
inline bool line_start_checks(int32_t line, uint32_t token) {
    return debug_state.line_start_work && (!fast_paths_on || (token == 0 && line >= 0));
}

// The line step after a statement moved the position, done in place when it
// is only the count: no line-start checks due and no break poll on this step.
inline bool quick_line_step() {
    if (line_start_checks(run_state.current_line, run_state.current_token)) return false;
    if (((run_state.line_step_counter + 1) & 0xFF) == 0) return false;
    run_state.line_step_counter++;
    run_state.position_changed = false;
    return true;
}

// The step onto the next program line, done in place when that line is
// cached and its start needs no more than the count.
inline bool quick_next_line() {
    int32_t next = run_state.current_line + 1;
    if (run_state.current_line < 0 || static_cast<uint32_t>(next) >= program_store.line_count) return false;
    Token* cache = line_tokens(line_index[next]);
    if (!cache || line_start_checks(next, 0) || ((run_state.line_step_counter + 1) & 0xFF) == 0) return false;
    run_state.current_line = next;
    run_state.current_tokens = cache;
    run_state.current_token = 0;
    run_state.line_step_counter++;
    return true;
}
