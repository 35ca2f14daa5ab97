// ERROR, ON ERROR GOTO, ON BREAK GOTO (and the way to ON TIMER), and the
// break of a waiting INPUT.
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/event_timers.h"
#include "exec/run_state.h"
#include "exec/trapping.h"
#include "program/program_store.h"
#include "sound/sound_statements.h"

void stmt_on_event(Token*& cursor) {
    if (is_ident(cursor, "TIMER")) {
        on_timer_gosub(cursor);
        return;
    }
    if (cursor->kind == KW_PLAY) {
        on_play_gosub(cursor);
        return;
    }
    if (cursor->kind == KW_KEY) {
        on_key_gosub(cursor);
        return;
    }
    bool on_error = cursor->kind == KW_ERROR;
    cursor++;
    if (cursor->kind != KW_GOTO) { raise_error("Syntax error"); return; }
    cursor++;
    int64_t target = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    // The line need not exist until the trap uses it; 0 switches it off.
    if (on_error) trap_state.on_error_target = target;
    else trap_state.on_break_target = target;
}

// ERROR n: ERR reads n, the message is always the same.
void stmt_error(Token*& cursor) {
    cursor++;
    int64_t n = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    if (n < 1 || n > 255) { raise_error("Illegal function call"); return; }
    raise_error("User-defined error");
    error_state.error_number = n;
}

void input_break() {
    int32_t line = run_state.current_line;
    run_state.break_line_number = line < 0 ? 0 : line_index[line].number;
    if (trap_state.on_break_target != 0 && !handler_frame_on_stack(HANDLER_BREAK) && run_state.program_running) {
        run_state.break_stopped = false;
        run_state.run_halted = false;
        if (!push_handler_frame(HANDLER_BREAK, line, run_state.statement_token)) return;
        goto_line(trap_state.on_break_target);
        return;
    }
    run_state.break_stopped = true;
    run_state.run_halted = true;
    if (line < 0) {
        run_state.can_continue = false;
        return;
    }
    // CONT repeats the statement that waited.
    run_state.continue_line = static_cast<uint32_t>(line);
    run_state.continue_token = run_state.statement_token;
    run_state.can_continue = run_state.continue_line < program_store.line_count;
}
