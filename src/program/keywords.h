// The keyword table: one entry per keyword, serving the tokenizer, the
// statement dispatcher and HELP.
#pragma once
#include <cstdint>
#include "program/help_topic.h"
#include "program/token.h"

using StatementHandler = void (*)(Token*& cursor);

struct Keyword {
    const char* text;          // upper case
    uint8_t code;
    StatementHandler handler;  // nullptr: not a statement here ("Syntax Error")
    HelpTopic help = {};       // what HELP shows for the keyword
};

extern const Keyword keyword_table[];
extern const int keyword_count;

// The entry for a code, or nullptr.
const Keyword* keyword_by_code(uint8_t code);
// The code of a word (case-insensitive, whole word), or 0.
uint8_t keyword_lookup(const char* word, int length);
