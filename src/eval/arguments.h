// The argument helpers of built-in functions and statements: the
// parenthesised argument list read token by token, and argument shapes
// (see ArgumentShape in builtins.h) read, checked and converted.
#pragma once
#include <cstdint>

#include "eval/builtins.h"
#include "eval/value.h"
#include "program/token.h"

// Helpers for functions: the parenthesised argument list.
bool expect_open(Token*& cursor);   // "(" else "Expected ("
bool expect_close(Token*& cursor);  // ")" else "Expected )"
bool expect_comma(Token*& cursor);  // "," else "Expected ,"
// One argument converted to an integer / a real / required to be a string.
bool integer_argument(Token*& cursor, int64_t* out);
bool real_argument(Token*& cursor, double* out);
bool string_argument(Token*& cursor, Value* out);
// A whole parenthesised single argument: (x) as a double, (v) numeric with
// its own tag, (s$) a string.
bool real_form(Token*& cursor, double* x);
bool numeric_form(Token*& cursor, Value* v);
bool string_form(Token*& cursor, Value* s);
// The token form of a function of one number: (x) read as a double.
template <RealFunction F>
void with_real_form(Token*& cursor, Value& out) {
    double x;
    if (real_form(cursor, &x)) F(x, out);
}
// One argument just read, checked or converted as its shape letter says.
bool convert_argument(char letter, Value& argument);
// The parenthesised arguments of a shape; count gets how many were given.
bool read_shaped_arguments(Token*& cursor, const char* letters, Value* arguments, int* count);
// The token form of a function with an argument shape.
template <const ArgumentShape& SHAPE>
void with_shape(Token*& cursor, Value& out) {
    Value arguments[MAX_SHAPED_ARGUMENTS];
    int count;
    if (read_shaped_arguments(cursor, SHAPE.letters, arguments, &count)) SHAPE.values(arguments, count, out);
}
// A function's string result: the bytes copied into fresh string space
// (out is left alone when the space runs out and the error is raised).
void string_result(const void* bytes, uint64_t length, Value& out);
