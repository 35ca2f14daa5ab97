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
