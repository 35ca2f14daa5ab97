// One {epoch, line index} entry per token slot of the code arena: an entry
// of another epoch is stale, so nothing has to be cleared.
#include "exec/jump_targets.h"

#include "exec/error_state.h"
#include "exec/run_state.h"
#include "program/tokenizer.h"

JumpNote jump_notes[TOKEN_SLOTS];

void note_jump(const Token* token, int32_t line) {
    int64_t slot = token_slot(token);
    if (slot >= 0) jump_notes[slot] = {token_cache_epoch(), line};
}

void note_literal_jump(const Token* keyword, const Token* after) {
    if (!error_state.error_pending && keyword[1].kind == TK_NUMBER && after == keyword + 2)
        note_jump(keyword, run_state.current_line);
}

void goto_literal(const Token* literal) {
    int32_t line;
    if (known_jump(literal, &line)) {
        set_position(line, 0);
        return;
    }
    goto_line(token_integer(literal));
    if (!error_state.error_pending) note_jump(literal, run_state.current_line);
}
