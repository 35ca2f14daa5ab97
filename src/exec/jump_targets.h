// Line indexes that jumps to a written line number resolved to, kept in host
// memory by the slot of the jump's token (the GOTO or GOSUB keyword, or the
// line-number literal of THEN, ELSE and ON lists) together with the token
// cache epoch they were found in. A line index stays right exactly as long
// as the caches do: every change of the program drops both.
#pragma once
#include <cstdint>
#include "program/token.h"
#include "program/token_notes.h"

struct JumpNote {
    uint32_t epoch;
    int32_t line;
};
extern JumpNote jump_notes[TOKEN_SLOTS];

// The line index noted for a cached token in this epoch.
inline bool known_jump(const Token* token, int32_t* line) {
    int64_t slot = token_slot(token);
    if (slot < 0 || jump_notes[slot].epoch != token_cache_epoch()) return false;
    *line = jump_notes[slot].line;
    return true;
}
// Notes where the jump of a cached token went; others are ignored.
void note_jump(const Token* token, int32_t line);
// GOTO or GOSUB keyword whose expression, ending at after, was one number
// literal, and whose jump succeeded: the line is noted for the keyword.
void note_literal_jump(const Token* keyword, const Token* after);
// goto_line to the line a number literal names.
void goto_literal(const Token* literal);
