// One byte per 64-byte slot of the code arena, found by the token's offset.
#include "program/token_notes.h"

#include <cstring>

#include "program/program_store.h"

namespace {

size_t notes_used;  // notes beyond this are all 0

}  // namespace

uint32_t token_cache_epoch_count = 1;
uint8_t token_note_bytes[TOKEN_SLOTS];

void set_token_note(const Token* token, uint8_t note) {
    int64_t i = token_slot(token);
    if (i < 0) return;
    token_note_bytes[i] = note;
    if (static_cast<size_t>(i) >= notes_used) notes_used = static_cast<size_t>(i) + 1;
}

void forget_token_notes() {
    std::memset(token_note_bytes, 0, notes_used);
    notes_used = 0;
    // 0 stays the stamp of "never": a wrap goes on from 1.
    if (++token_cache_epoch_count == 0) token_cache_epoch_count = 1;
}

bool token_is_cached(const Token* token) { return token_slot(token) >= 0; }
