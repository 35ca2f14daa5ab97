// The stored program: text records in the code arena, a sorted line index,
// and per-line token caches above the text.
#pragma once
#include <cstdint>
#include "program/token.h"

constexpr uint32_t CODE_ARENA_SIZE = 16u * 1024 * 1024;
constexpr uint32_t MAX_PROGRAM_LINES = 65536;
constexpr uint32_t MAX_LINE_TEXT = 244;
constexpr uint32_t LAST_LINE_NUMBER = 4294967294u;
// Token caches that find no room above the text in the code arena go to a
// block of host memory of this size, taken when first needed; beyond it a
// line runs uncached.
constexpr uint32_t OVERFLOW_CACHE_SIZE = 16u * 1024 * 1024;

// The classic dialect keeps lines of up to 255 characters.
constexpr uint32_t MAX_CLASSIC_LINE_TEXT = 255;
uint32_t line_text_limit();

struct ProgramLine {
    uint32_t number;
    uint32_t length;
    char text[1];  // length characters and a NUL
};

// Counts the drops of the token caches, from 1 (defined with the token
// notes). A line's cache counts only while it carries the running count, so
// dropping every cache is one increment, whatever the size of the program.
extern uint32_t token_cache_epoch_count;

// A line's tokens, made in some epoch, in the code arena or, when that had
// no room left, in the overflow block. Read as a pointer it is the line's
// token cache in the arena, or nullptr when the line has none there now.
struct TokenCacheRef {
    Token* tokens;
    uint32_t epoch;
    bool in_arena;
    operator Token*() const { return epoch == token_cache_epoch_count && in_arena ? tokens : nullptr; }
};

struct LineEntry {
    uint32_t number;
    ProgramLine* record;
    TokenCacheRef token_cache;
    uint16_t token_count;
};

// The tokens kept for a line in this epoch, in the arena or overflow block.
inline Token* line_tokens(const LineEntry& e) {
    return e.token_cache.epoch == token_cache_epoch_count ? e.token_cache.tokens : nullptr;
}

struct ProgramStore {
    uint8_t* arena_base;
    uint8_t* arena_end;
    uint8_t* text_end;
    uint8_t* cache_end;  // nullptr: no cache since the last change
    uint8_t* overflow_base;  // nullptr until the arena first ran out of room
    uint8_t* overflow_end;
    uint32_t line_count;
};

extern ProgramStore program_store;
extern LineEntry line_index[MAX_PROGRAM_LINES];

void program_store_init(uint8_t* arena_base);
void store_line(uint32_t number, const char* text, uint32_t length);
void delete_line(uint32_t index);
// Removes entries first to end - 1 and their records with one move of the
// text and of the index.
void delete_lines(uint32_t first, uint32_t end);
// Binary search. Returns true when found; index is the entry or the
// position where the number would be inserted.
bool find_line(uint32_t number, uint32_t* index);
void clear_program();
void drop_token_caches();
// Makes the tokens of line index current in the run state (-1: nothing).
void prepare_line(int32_t index);
