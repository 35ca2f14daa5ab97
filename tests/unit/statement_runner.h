// Runs one statement handler on a tokenized line and records what the
// console prints (a line end as '\n').
#pragma once
#include <cstring>
#include <string>

#include "console/console.h"
#include "exec/error_state.h"
#include "program/token.h"
#include "program/tokenizer.h"

inline std::string& printed_text() {
    static std::string text;
    return text;
}

inline void record_console() {
    printed_text().clear();
    console.transcript = [](uint8_t c) { printed_text().push_back(c == 13 ? '\n' : static_cast<char>(c)); };
}

// Tokens refer to the text of their line, so the line is kept.
inline void run_statement(const char* text, void (*handler)(Token*&)) {
    static char line[256];
    static Token tokens[MAX_TOKENS];
    std::strncpy(line, text, sizeof line - 1);
    error_state.error_pending = false;
    int count = tokenize(line);
    std::memcpy(tokens, tokenizer_output, static_cast<size_t>(count) * sizeof(Token));
    if (error_state.error_pending) return;
    Token* cursor = tokens;
    handler(cursor);
}
