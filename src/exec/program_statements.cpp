// RANDOMIZE and the statement forms of NEW, CLEAR and CONT.
#include "eval/evaluate.h"
#include "eval/random.h"
#include "exec/debug_aids.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "exec/statements.h"
#include "interp/interpreter.h"
#include "platform/platform.h"

void stmt_randomize(Token*& cursor) {
    cursor++;
    int64_t seed;
    if (is_statement_end(cursor)) {
        LocalTime t = platform_local_time();
        seed = t.hour * 3600 + t.minute * 60 + t.second;
    } else {
        seed = evaluate_integer(cursor);
        if (error_state.error_pending) return;
    }
    randomize(seed);
}

// NEW anywhere but as the first word of a typed line only switches TRON off
// and clears the variables.
void stmt_new(Token*& cursor) {
    cursor++;
    debug_state.tron = false;
    refresh_line_start_work();
    clear_variables();
}

// CLEAR [n][,[m][,[k][,v]]]: the sizes of the classic interpreter's
// memory, stack and video memory are read and ignored, as the arenas have
// their own sizes.
void stmt_clear(Token*& cursor) {
    cursor++;
    for (int i = 0; i < 4 && !is_statement_end(cursor); i++) {
        if (cursor->kind != ',') {
            int64_t size = evaluate_integer(cursor);
            if (error_state.error_pending) return;
            if (size < 0) { raise_error("Illegal function call"); return; }
        }
        if (cursor->kind == ',' && i < 3) cursor++;
        else break;
    }
    if (!is_statement_end(cursor)) { raise_error("Syntax Error"); return; }
    clear_variables();
}

void stmt_cont(Token*& cursor) { continue_program(cursor); }
