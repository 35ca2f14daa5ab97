// Expressions compiled on their first evaluation into a short program for a
// value stack, so that later evaluations neither walk tokens nor look up
// operator levels. The code lives in host memory beside the token caches,
// keyed by the slot of the expression's first token, and is dropped with the
// caches (the cache epoch changes). The code arena's bytes are untouched.
//
// The code follows the token walker's grammar exactly and evaluates in the
// same order with the same operator functions, so results and errors are
// the walker's. A primary with a syntax of its own (a built-in function
// call other than the one-number kind, a user function, SCREEN) is handed
// to the walker. An expression the compiler cannot take whole (a syntax
// error in it, an uncached line, a full pool) is left to the walker for good.
#pragma once
#include <cstdint>

#include "eval/builtins.h"
#include "eval/value.h"
#include "program/token_notes.h"

enum OpCode : uint8_t {
    OP_END,         // the value on top is the result
    OP_CONSTANT,    // push constant
    OP_VARIABLE,    // push the scalar or system value named by token
    OP_ADD, OP_SUBTRACT, OP_MULTIPLY, OP_DIVIDE, OP_INTEGER_DIVIDE, OP_MOD,
    OP_RELATION,    // op: the Relation
    OP_LOGICAL,     // op: AND OR XOR EQV IMP
    OP_POWER,
    OP_NEGATE,
    OP_NOT,
    OP_REAL_FUNCTION,  // the top replaced by function(top)
    OP_PRIMARY,     // push what the token walker reads at token
    OP_FUNCTION,    // push what built-in function reads from the '(' at token
    OP_CONVERT,     // check or convert the top as argument letter op says
    OP_CALL,        // replace op arguments by values(arguments)
    OP_ARRAY,       // push token's array and a running index of 0
    OP_SUBSCRIPT,   // pop a subscript, number op, into the running index
    OP_ELEMENT,     // replace array and index by the element; op: subscripts
    OP_ADDRESS,     // as OP_ELEMENT, but the element's slot and type
    // An element whose subscripts are all literals or variables: token's
    // array, then op subscripts given by the OP_OPERAND instructions that
    // follow.
    OP_SIMPLE_ELEMENT,
    OP_SIMPLE_ADDRESS,  // as OP_SIMPLE_ELEMENT, but the element's slot and type
    OP_SCALAR_ADDRESS,  // push the slot and type of token's scalar, made if new
    OP_STORE,       // store the top in the slot below it, and end
    OP_OPERAND,     // right: RIGHT_CONSTANT or RIGHT_VARIABLE
};

// Where the right operand of a binary operation is: popped from the stack,
// or, for a literal or a variable, given in the instruction itself.
enum RightOperand : uint8_t { RIGHT_ON_STACK, RIGHT_CONSTANT, RIGHT_VARIABLE };

struct Instruction {
    uint8_t code;
    uint8_t op;
    uint8_t right;
    Token* token;
    union {
        Value constant;
        RealFunction real_function;
        BuiltinFunction function;
        ValuesFunction values;
    };
};

struct CompiledExpression {
    const Instruction* code;
    uint32_t length;  // tokens the expression covers
};

// The compiled code lives in fixed pools. When they are full they start
// over, at a moment when no compiled expression runs, and every link made
// before goes stale, as it does when the token caches are dropped: the
// stamp below grows at each of both events, so no old link matches it.
extern uint32_t expression_pool_restarts;
inline uint32_t expression_epoch() { return token_cache_epoch() + expression_pool_restarts; }
// Compiled expressions running now (they may evaluate tokens, and so
// compile, inside): the pools start over only when none is.
extern uint32_t compiled_expressions_running;

// What a token slot's expression is, decided in the expression epoch:
// compiled, or null for the walker's.
struct ExpressionLink {
    uint32_t epoch;
    const CompiledExpression* compiled;
};
extern ExpressionLink expression_links[TOKEN_SLOTS];
const CompiledExpression* compile_expression_at(Token* start, ExpressionLink& link);

// The compiled form of the expression that starts at token, compiling it
// on first sight; null when the walker is to read it.
inline const CompiledExpression* compiled_expression(Token* start) {
    int64_t slot = token_slot(start);
    if (slot < 0) return nullptr;
    ExpressionLink& link = expression_links[slot];
    if (link.epoch != expression_epoch()) return compile_expression_at(start, link);
    return link.compiled;
}

// The deepest value stack a compiled expression may need.
constexpr int EXPRESSION_STACK = 40;

void run_compiled(const CompiledExpression* expression, Value& out);

// An assignment, name = value or name(subscripts) = value, compiled: the
// target's slot found (a new scalar made, an element found as an expression
// would read it), then the value, then the store. Null when the statement
// is to read its tokens itself. Kept per name token, apart from
// expressions; run it with run_compiled, whose out it leaves alone.
// compiled_assignment compiles on first sight; known_assignment only finds
// one compiled before.
extern ExpressionLink assignment_links[TOKEN_SLOTS];
const CompiledExpression* compiled_assignment(Token* name);
inline const CompiledExpression* known_assignment(const Token* name) {
    int64_t slot = token_slot(name);
    if (slot < 0) return nullptr;
    const ExpressionLink& link = assignment_links[slot];
    return link.epoch == expression_epoch() ? link.compiled : nullptr;
}
