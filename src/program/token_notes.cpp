// One byte per 64-byte slot of the code arena, found by the token's offset.
#include "program/token_notes.h"

#include <cstring>

#include "program/program_store.h"

namespace {

uint8_t notes[TOKEN_SLOTS];
size_t notes_used;  // notes beyond this are all 0

}  // namespace

uint32_t token_cache_epoch_count = 1;

uint8_t token_note(const Token* token) {
    int64_t i = token_slot(token);
    return i < 0 ? 0 : notes[i];
}

void set_token_note(const Token* token, uint8_t note) {
    int64_t i = token_slot(token);
    if (i < 0) return;
    notes[i] = note;
    if (static_cast<size_t>(i) >= notes_used) notes_used = static_cast<size_t>(i) + 1;
}

void forget_token_notes() {
    std::memset(notes, 0, notes_used);
    notes_used = 0;
    token_cache_epoch_count++;
}

bool token_is_cached(const Token* token) { return token_slot(token) >= 0; }
