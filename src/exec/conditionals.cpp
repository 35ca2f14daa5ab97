// IF ... THEN ... ELSE, WHILE ... WEND, and the forward scan that skips a
// loop body across lines.
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/jump_targets.h"
#include "exec/run_state.h"
#include "exec/statements.h"
#include "program/program_store.h"
#include "program/tokenizer.h"

WhileStack while_stack;

// Runs the statements of an IF branch until the end of the line, a jump, an
// error or a halt. An ELSE ends the branch. No event is polled in between.
void run_branch(Token*& cursor) {
    if (cursor->kind == TK_NUMBER) {
        goto_literal(cursor);
        return;
    }
    for (;;) {
        if (cursor->kind == TK_END) return;
        if (cursor->kind == KW_ELSE) {
            stmt_else(cursor);
            return;
        }
        if (cursor->kind == ':') { cursor++; continue; }
        dispatch_statement(cursor);
        if (run_state.position_changed || error_state.error_pending || run_state.run_halted) return;
    }
}

void stmt_if(Token*& cursor) {
    cursor++;
    bool condition = evaluate_condition(cursor);
    if (error_state.error_pending) return;
    cursor = after_then(cursor);
    take_if_branch(condition, cursor, condition ? cursor : first_else(cursor));
}

Token* after_then(Token* cursor) { return cursor->kind == KW_THEN || cursor->kind == KW_GOTO ? cursor + 1 : cursor; }

Token* first_else(Token* cursor) {
    while (cursor->kind != TK_END && cursor->kind != KW_ELSE) cursor++;
    return cursor;
}

void take_if_branch(bool condition, Token*& cursor, Token* otherwise) {
    if (!condition) {
        cursor = otherwise;
        if (cursor->kind == TK_END) return;
        cursor++;
    }
    run_branch(cursor);
}

// An ELSE met as a statement (a RETURN to the ELSE after GOSUB in a THEN
// branch, or a second ELSE after the first) ends the line, as in the THEN
// branch.
void stmt_else(Token*& cursor) {
    while (cursor->kind != TK_END) cursor++;
}

bool skip_to_matching(Token*& cursor, uint8_t opener, uint8_t closer) {
    int depth = 1;
    for (;;) {
        if (cursor->kind == TK_END) {
            if (run_state.current_line < 0) return false;
            int32_t next = run_state.current_line + 1;
            if (static_cast<uint32_t>(next) >= program_store.line_count) return false;
            set_position(next, 0);
            if (error_state.error_pending) return false;
            cursor = run_state.current_tokens;
            continue;
        }
        if (cursor->kind == opener) depth++;
        else if (cursor->kind == closer && --depth == 0) {
            cursor++;
            return true;
        }
        cursor++;
    }
}

void stmt_while(Token*& cursor) {
    uint32_t keyword = token_index(cursor);
    cursor++;
    bool condition = evaluate_condition(cursor);
    if (error_state.error_pending) return;
    take_while(condition, keyword, cursor);
}

void take_while(bool condition, uint32_t keyword, Token*& cursor) {
    if (condition) {
        if (while_stack.depth >= WHILE_DEPTH) { raise_error("Out of memory"); return; }
        while_stack.frames[while_stack.depth++] = {run_state.current_line, keyword};
        return;
    }
    if (!skip_to_matching(cursor, KW_WHILE, KW_WEND)) {
        if (!error_state.error_pending) run_state.run_halted = true;
        return;
    }
    run_state.current_token = token_index(cursor);
    run_state.position_changed = true;
}

void stmt_wend(Token*& cursor) {
    cursor++;
    if (while_stack.depth == 0) { raise_error("WEND without WHILE"); return; }
    WhileFrame f = while_stack.frames[--while_stack.depth];
    set_position(f.line, f.token);
}
