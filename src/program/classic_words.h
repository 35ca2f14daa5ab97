// How the classic dialect reads a word: keywords run together with names
// and numbers (FORI=1TO10, GOTO100, IFX>5THEN100), GO TO and GO SUB as two
// words, periods inside names, and this dialect's own keywords left to be
// names.
#pragma once
#include <cstdint>

// Where in a statement a word stands, from the token before it.
enum class WordPlace : uint8_t {
    StatementStart,  // first of the line, after ':', THEN or ELSE
    Operand,         // where a name or a value is read
    Operator,        // after a value: only an operator or a keyword fits
};

struct ClassicWord {
    uint8_t keyword;  // the keyword read, or 0 for a name
    int length;       // characters taken from the text
};

// The word at text (which starts with a letter), as the classic dialect
// reads it.
ClassicWord classic_word(const char* text, WordPlace place);
