// Turns one line of text into Token records.
#pragma once
#include <cstdint>
#include "program/token.h"

// The tokenizer's output buffer, overwritten by every call.
extern Token tokenizer_output[MAX_TOKENS];

// Tokenizes a NUL-terminated line into tokenizer_output and returns the
// number of tokens including the end token. On a lexical error it raises
// the error and ends the array after the last complete token.
int tokenize(const char* text);
// The same for a stored line of length bytes (and a NUL after them): a NUL
// byte inside a string literal is a character of the string.
int tokenize(const char* text, uint32_t length);

// The integer value of a number literal, truncated toward zero for reals
// and saturated at the 64-bit limits. Raises nothing.
int64_t token_integer(const Token* t);

// Reads a number literal as the tokenizer does, from text that starts with a
// digit, '.' or '&'. Returns false (and raises the error through raise_error
// only if raise_errors is set) when the literal is rejected. end receives
// the first character after the literal.
struct Value;
bool read_number_literal(const char* text, const char** end, Value* out, bool raise_errors);
