// The keyword table the tokenizer reads: each keyword's word and code,
// from the keyword list. The dispatcher and HELP take their own columns of
// that list.
#pragma once
#include <cstdint>
#include "program/token.h"

struct Keyword {
    const char* text;  // upper case
    uint8_t code;
};

extern const Keyword keyword_table[];
extern const int keyword_count;

// The entry for a code, or nullptr.
const Keyword* keyword_by_code(uint8_t code);
// The code of a word (case-insensitive, whole word), or 0.
uint8_t keyword_lookup(const char* word, int length);
