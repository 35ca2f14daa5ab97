// User-defined functions (DEF FN): one-line expressions stored as copied
// token records, called with dynamically scoped parameters.
#pragma once
#include <cstdint>
#include "eval/compiled_expression.h"
#include "eval/data_arena.h"
#include "eval/value.h"
#include "program/token.h"

constexpr int USER_FUNCTION_COUNT = 64;
constexpr int USER_FUNCTION_PARAMETERS = 8;
constexpr int USER_FUNCTION_BODY = 127;  // tokens, then an end token
// Nested calls that are active at once; a deeper call raises "Out of
// memory". Every body operand is evaluated, so a function that calls
// itself always reaches this limit.
constexpr int USER_FUNCTION_DEPTH = 128;

struct UserFunction {
    char name[40];
    char parameters[USER_FUNCTION_PARAMETERS][40];
    uint32_t parameter_count;
    // The parameters' variables as the last call found them, good while the
    // data generation is the same (0: none found yet).
    Descriptor* parameter_variables[USER_FUNCTION_PARAMETERS];
    uint32_t parameter_generation;
    Token body[USER_FUNCTION_BODY + 1];
    uint32_t body_count;
    // The body's compiled form, kept here as a cached line's expressions
    // are kept by their token's slot (the copied body has none).
    ExpressionLink body_code;
    bool complete;   // the DEF ran to its end; a broken entry is not callable
    char text[256];  // the body's string literals, copied from the line
};

struct UserFunctionTable {
    UserFunction entries[USER_FUNCTION_COUNT];
    uint32_t count;
};
extern UserFunctionTable user_functions;

UserFunction* find_user_function(const char* name);
// A call of FNname or FNname(args); the cursor stands on the name.
void call_user_function(Token*& cursor, Value& out);
// Forgets every definition (RUN).
void clear_user_functions();
// DEF FNname[(params)] = expression
void stmt_def(Token*& cursor);
