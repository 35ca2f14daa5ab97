// Built-in functions and system values, found by name. Built-in names are
// not keywords: the evaluator recognises them among identifiers.
#pragma once
#include <cstddef>
#include "eval/value.h"
#include "program/help_topic.h"
#include "program/token.h"

// The cursor stands on '(' for a function, after the name for a system value.
using BuiltinFunction = void (*)(Token*& cursor, Value& out);
// A function of one number, given it as a double: compiled expressions
// call it with their argument's value, the token walker through
// with_real_form.
using RealFunction = void (*)(double x, Value& out);

// A function whose arguments have a fixed shape, given them as values. The
// letters of the shape say what each argument must be, in order: S a
// string, I an integer (converted to INT64), R a real (converted to DOUBLE),
// N any number (its tag kept); a lower-case last letter is an argument that
// may be left out. Each argument is read and then checked or converted
// before the next one is read, as a function reading its own tokens would.
using ValuesFunction = void (*)(const Value* arguments, int count, Value& out);
struct ArgumentShape {
    const char* letters;
    ValuesFunction values;
};
constexpr int MAX_SHAPED_ARGUMENTS = 4;

struct Builtin {
    const char* name;
    BuiltinFunction function;
    HelpTopic help = {};  // what HELP shows for the name
    RealFunction real = nullptr;
    const ArgumentShape* shape = nullptr;
};

// A function written with arguments in parentheses, or nullptr.
const Builtin* find_function(const char* name);
// A system value written without parentheses (TIMER, ERR, TXTMAXX ...), or nullptr.
const Builtin* find_system_value(const char* name);

// The whole tables, sorted by name (HELP walks them).
const Builtin* builtin_functions(size_t* count);
const Builtin* builtin_system_values(size_t* count);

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
