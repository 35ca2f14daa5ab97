// What the first execution of a cached token found out about it, kept in
// host memory beside the token caches rather than in them: the caches lie in
// the code arena, whose bytes programs can read. Notes are forgotten
// whenever the caches are dropped.
#pragma once
#include <cstdint>
#include "program/program_store.h"
#include "program/token.h"

// The slot of a token in the token caches: from 0 below the code arena's
// slot count for a token there, from that count on for one in the overflow
// block; -1 for a token outside both. Side tables of their own (keyed by
// slot, and checked against token_cache_epoch) keep wider facts than a note.
constexpr size_t ARENA_TOKEN_SLOTS = CODE_ARENA_SIZE / sizeof(Token);
constexpr size_t TOKEN_SLOTS = ARENA_TOKEN_SLOTS + OVERFLOW_CACHE_SIZE / sizeof(Token);
inline int64_t token_slot(const Token* token) {
    uintptr_t at = reinterpret_cast<uintptr_t>(token);
    uintptr_t base = reinterpret_cast<uintptr_t>(program_store.arena_base);
    if (at - base < CODE_ARENA_SIZE && base) return static_cast<int64_t>((at - base) / sizeof(Token));
    uintptr_t overflow = reinterpret_cast<uintptr_t>(program_store.overflow_base);
    if (at - overflow >= OVERFLOW_CACHE_SIZE || !overflow) return -1;
    return static_cast<int64_t>(ARENA_TOKEN_SLOTS + (at - overflow) / sizeof(Token));
}

// Every value a note takes, for the two kinds of token that have one: the
// name an assignment starts with (what its target is), and an identifier
// before '(' in an expression (whether it names a built-in function). One
// name token can be both, as in A(1) = 2, so their values do not overlap.
enum TokenNote : uint8_t {
    NOTE_NONE = 0,
    NOTE_TARGET_VARIABLE = 1,   // a variable or array element
    NOTE_TARGET_MID = 2,        // the MID$ statement
    NOTE_TARGET_READ_ONLY = 3,  // a system value that cannot be assigned
    NOTE_NOT_A_FUNCTION = 16,   // an array
    NOTE_FUNCTION = 32,         // plus the built-in's index in the function table
};

// The note of a token; 0 when it has none yet or lies outside the caches.
extern uint8_t token_note_bytes[TOKEN_SLOTS];
inline uint8_t token_note(const Token* token) {
    int64_t i = token_slot(token);
    return i < 0 ? 0 : token_note_bytes[i];
}
// Ignored for a token outside the caches (the direct line, an uncached line).
void set_token_note(const Token* token, uint8_t note);
void forget_token_notes();

// True for a token in a token cache (arena or overflow). Until the caches are dropped its
// address names that one token: the cache area only grows in between.
bool token_is_cached(const Token* token);
// The count of drops of the caches: with it, a cached token's address names
// one token for good. Read inline: every NEXT and cached jump asks.
inline uint32_t token_cache_epoch() { return token_cache_epoch_count; }
