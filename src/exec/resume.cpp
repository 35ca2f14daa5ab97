// RESUME, RESUME 0, RESUME NEXT and RESUME line: leave the handler on top of
// the handler stack (an error's or a break's alike).
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/event_timers.h"
#include "exec/run_state.h"
#include "exec/trapping.h"
#include "program/program_store.h"

namespace {

HandlerFrame pop_frame() { return trap_state.frames[--trap_state.depth]; }

// The failing statement runs again.
void resume_at(const HandlerFrame& f) { set_position(f.line, f.token == WHOLE_LINE ? 0 : f.token); }

// The statement after the failing one: after the next ':' of its line, or
// the next line. A line that could not be tokenized failed as a whole: the
// run goes on after it, without tokenizing it again.
void resume_next(const HandlerFrame& f) {
    if (f.token != WHOLE_LINE) {
        set_position(f.line, f.token);
        Token* tokens = run_state.current_tokens;
        uint32_t i = f.token;
        while (tokens[i].kind != TK_END && tokens[i].kind != ':') i++;
        if (tokens[i].kind == ':') {
            run_state.current_token = i + 1;
            return;
        }
    }
    if (f.line < 0 || static_cast<uint32_t>(f.line) + 1 >= program_store.line_count) {
        run_state.run_halted = true;
        return;
    }
    set_position(f.line + 1, 0);
}

}  // namespace

void stmt_resume(Token*& cursor) {
    cursor++;
    if (trap_state.depth == 0) { raise_error("RESUME without error"); return; }
    if (is_statement_end(cursor)) {
        resume_at(pop_frame());
        return;
    }
    if (cursor->kind == KW_NEXT) {
        cursor++;
        resume_next(pop_frame());
        return;
    }
    int64_t line = evaluate_integer(cursor);
    if (error_state.error_pending) return;  // the frame stays
    if (line == 0) {
        resume_at(pop_frame());
        return;
    }
    // The jump first: a missing line is an error inside the handler, which
    // ends the run, rather than a new error trapped by the same handler.
    goto_line(line);
    if (error_state.error_pending) return;
    pop_frame();
}
