// The stored program: text records in the code arena, a sorted line index,
// and per-line token caches above the text.
#pragma once
#include <cstdint>
#include "program/token.h"

constexpr uint32_t CODE_ARENA_SIZE = 16u * 1024 * 1024;
constexpr uint32_t MAX_PROGRAM_LINES = 65536;
constexpr uint32_t MAX_LINE_TEXT = 244;
constexpr uint32_t LAST_LINE_NUMBER = 4294967294u;
// The classic dialect keeps lines of up to 255 characters.
constexpr uint32_t MAX_CLASSIC_LINE_TEXT = 255;
uint32_t line_text_limit();

struct ProgramLine {
    uint32_t number;
    uint32_t length;
    char text[1];  // length characters and a NUL
};

struct LineEntry {
    uint32_t number;
    ProgramLine* record;
    Token* token_cache;
    uint16_t token_count;
};

struct ProgramStore {
    uint8_t* arena_base;
    uint8_t* arena_end;
    uint8_t* text_end;
    uint8_t* cache_end;  // nullptr: no cache since the last change
    uint32_t line_count;
};

extern ProgramStore program_store;
extern LineEntry line_index[MAX_PROGRAM_LINES];

void program_store_init(uint8_t* arena_base);
void store_line(uint32_t number, const char* text, uint32_t length);
void delete_line(uint32_t index);
// Binary search. Returns true when found; index is the entry or the
// position where the number would be inserted.
bool find_line(uint32_t number, uint32_t* index);
void clear_program();
void drop_token_caches();
// Makes the tokens of line index current in the run state (-1: nothing).
void prepare_line(int32_t index);
