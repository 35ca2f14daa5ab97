// Token records: the form in which lines are executed.
#pragma once
#include <cstdint>
#include <cstring>

struct Descriptor;

enum TokenKind : uint8_t {
    TK_END = 0,
    TK_NUMBER = 1,
    TK_STRING = 2,
    TK_IDENT = 3,
};

// Keyword codes, from the keyword list. They are fixed: stored token
// caches, the dispatcher and every statement that looks for a keyword
// compare with them.
enum KeywordCode : uint8_t {
#define KEYWORD(text, name, code, handler, category, place, help) KW_##name = code,
#include "program/keyword_list.h"
#undef KEYWORD
};

// A fixed 64-byte record. Byte 0 is the kind; the rest depends on it.
struct Token {
    uint8_t kind;
    uint8_t num_type;  // ValueType of a number literal
    uint8_t flags;     // TOKEN_APOSTROPHE on a remark written as '
    uint8_t reserved[5];
    union {
        int64_t int_value;  // number literal of types 1 to 3
        double real_value;  // number literal of types 4 and 5
        struct {
            const char* text;  // string literal: first character after the quote
            int32_t length;
        } str;
        char name[40];  // identifier: upper-case name with suffix, NUL-terminated
    };
    Descriptor* cached_var;     // identifier: variable found by an earlier execution
    uint32_t cached_generation; // generation when cached_var was stored
    uint32_t reserved2;
};
static_assert(sizeof(Token) == 64, "Token is a 64-byte record");

// A line gives at most 127 tokens and the end token; the buffers have room
// for the classic dialect's 255.
constexpr int MAX_TOKENS = 256;
constexpr int LINE_TOKEN_LIMIT = 127;

constexpr uint8_t TOKEN_APOSTROPHE = 1;

// The end of a statement: the end token, ':' or ELSE. A remark written with
// an apostrophe also ends the statement before it, so that PRINT X ' total
// works as PRINT X :REM total does; the remark then runs as a statement of
// its own. (The word REM stays an ordinary keyword, so HELP REM works.)
inline bool is_statement_end(const Token* t) {
    return t->kind == TK_END || t->kind == ':' || t->kind == KW_ELSE ||
           (t->kind == KW_REM && (t->flags & TOKEN_APOSTROPHE));
}

// An identifier token with exactly this upper-case name.
inline bool is_ident(const Token* t, const char* name) {
    return t->kind == TK_IDENT && std::strcmp(t->name, name) == 0;
}
