// GOTO, GOSUB, RETURN, ON ... GOTO/GOSUB, END, STOP, REM and DATA.
#include "console/console.h"
#include "console/output.h"
#include "eval/evaluate.h"
#include "eval/data_arena.h"
#include "exec/error_state.h"
#include "exec/event_timers.h"
#include "exec/jump_targets.h"
#include "exec/run_state.h"
#include "exec/statements.h"
#include "exec/trapping.h"
#include "files/channels.h"
#include "program/dialect.h"
#include "program/program_store.h"
#include "program/tokenizer.h"

GosubStack gosub_stack;

bool push_gosub(uint32_t return_token) {
    if (gosub_stack.depth >= GOSUB_DEPTH) {
        raise_error("Out of memory");
        return false;
    }
    int d = gosub_stack.depth++;
    gosub_stack.frames[d] = {run_state.current_line, return_token};
    gosub_stack.timer_frame[d] = false;
    gosub_stack.timer_index[d] = 0;
    gosub_stack.for_base[d] = static_cast<uint8_t>(for_stack.depth);
    return true;
}

namespace {

// A failed jump to a subroutine takes its frame back.
void drop_frame_on_error() {
    if (error_state.error_pending) gosub_stack.depth--;
}

}  // namespace

// GOTO and GOSUB to a number literal go where they went before, while the
// token caches last: the literal and the token after it are stepped over.
void stmt_goto(Token*& cursor) {
    Token* keyword = cursor;
    int32_t line;
    if (known_jump(keyword, &line)) {
        cursor += 2;
        set_position(line, 0);
        return;
    }
    cursor++;
    int64_t n = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    goto_line(n);
    note_literal_jump(keyword, cursor);
}

void stmt_gosub(Token*& cursor) {
    Token* keyword = cursor;
    int32_t line;
    if (known_jump(keyword, &line)) {
        cursor += 2;
        if (!push_gosub(token_index(cursor))) return;
        set_position(line, 0);
        drop_frame_on_error();
        return;
    }
    cursor++;
    Value v;
    evaluate(cursor, v, 1);
    if (error_state.error_pending) return;
    if (!push_gosub(token_index(cursor))) return;
    int64_t n = value_to_integer(v);
    if (error_state.error_pending) { gosub_stack.depth--; return; }
    goto_line(n);
    drop_frame_on_error();
    note_literal_jump(keyword, cursor);
}

void stmt_return(Token*& cursor) {
    cursor++;
    while (!is_statement_end(cursor)) cursor++;
    if (gosub_stack.depth == 0) { raise_error("RETURN without GOSUB"); return; }
    int d = --gosub_stack.depth;
    // Loops the subroutine left open end with it, so that the caller's NEXT
    // finds the caller's own frame.
    if (for_stack.depth > gosub_stack.for_base[d]) for_stack.depth = gosub_stack.for_base[d];
    if (gosub_stack.timer_frame[d]) {
        clear_timer_in_handler(gosub_stack.timer_index[d]);
        gosub_stack.timer_frame[d] = false;
        gosub_stack.timer_index[d] = 0;
    }
    GosubFrame f = gosub_stack.frames[d];
    if (f.return_line < 0) {
        // A GOSUB from the direct line ends execution rather than resuming it.
        run_state.run_halted = true;
        run_state.position_changed = true;
        return;
    }
    set_position(f.return_line, f.return_token);
}

void stmt_on(Token*& cursor) {
    cursor++;
    if (cursor->kind == KW_ERROR || cursor->kind == KW_BREAK || cursor->kind == KW_PLAY || cursor->kind == KW_KEY ||
        is_ident(cursor, "TIMER")) {
        stmt_on_event(cursor);
        return;
    }
    int64_t selector = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    uint8_t kind = cursor->kind;
    if (kind != KW_GOTO && kind != KW_GOSUB) { raise_error("Syntax error"); return; }
    cursor++;
    const Token* target = nullptr;
    for (int64_t position = 1;; position++) {
        if (cursor->kind != TK_NUMBER) { raise_error("Syntax error"); return; }
        if (position == selector) target = cursor;
        cursor++;
        if (cursor->kind != ',') break;
        cursor++;
    }
    if (!target) return;  // no item matched: go on after the list
    if (kind == KW_GOSUB) {
        if (!push_gosub(token_index(cursor))) return;
        goto_literal(target);
        drop_frame_on_error();
    } else {
        goto_literal(target);
    }
}

void stmt_end(Token*& cursor) {
    run_state.can_continue = false;
    cursor++;
    run_state.run_halted = true;
    close_all_channels();
}

void stmt_stop(Token*& cursor) {
    cursor++;
    if (run_state.program_running && run_state.current_line >= 0) {
        run_state.continue_line = static_cast<uint32_t>(run_state.current_line);
        run_state.continue_token = token_index(cursor);
        if (cursor->kind == TK_END) {
            run_state.continue_line++;
            run_state.continue_token = 0;
        }
        run_state.can_continue = run_state.continue_line < program_store.line_count;
    } else {
        run_state.can_continue = false;
    }
    run_state.run_halted = true;
    // The classic STOP names its line, on a line of its own.
    if (classic_mode) {
        console_start_line();
        console_put_string("Break");
        if (run_state.program_running && run_state.current_line >= 0) {
            console_put_string(" in ");
            print_line_number(line_index[run_state.current_line].number);
        }
        console_put_char(13);
        return;
    }
    console_put_string("Break");
    console_put_char(13);
}

void stmt_rem(Token*& cursor) {
    while (cursor->kind != TK_END) cursor++;
}

// The classic dialect's DATA ends at a ':' (its items are not tokenized).
void stmt_data(Token*& cursor) {
    while (cursor->kind != TK_END && !(cursor->kind == ':' && classic_mode)) cursor++;
}
