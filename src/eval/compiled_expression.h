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
#include "eval/typed_expression.h"
#include "eval/value.h"
#include "program/token_notes.h"

// Every opcode with the label of its handler in run_compiled, in one list:
// the enum and the runner's jump table are both made from it, so the two
// cannot fall out of order.
#define COMPILED_OPCODES(X)                                                       \
    X(OP_END, op_end)             /* the value on top is the result */           \
    X(OP_CONSTANT, op_constant)   /* push constant */                            \
    X(OP_VARIABLE, op_variable)   /* push the scalar or system value of token */ \
    X(OP_ADD, op_add)                                                             \
    X(OP_SUBTRACT, op_subtract)                                                   \
    X(OP_MULTIPLY, op_multiply)                                                   \
    X(OP_DIVIDE, op_divide)                                                       \
    X(OP_INTEGER_DIVIDE, op_integer_divide)                                       \
    X(OP_MOD, op_mod)                                                             \
    X(OP_RELATION, op_relation)   /* op: the Relation */                         \
    X(OP_LOGICAL, op_logical)     /* op: AND OR XOR EQV IMP */                   \
    X(OP_POWER, op_power)                                                         \
    X(OP_NEGATE, op_negate)                                                       \
    X(OP_NOT, op_not)                                                             \
    X(OP_REAL_FUNCTION, op_real_function) /* the top replaced by function(top) */ \
    X(OP_PRIMARY, op_primary)     /* push what the token walker reads at token */ \
    /* push what built-in function reads from the '(' at token */                 \
    X(OP_FUNCTION, op_function)                                                   \
    /* check or convert the top as argument letter op says */                     \
    X(OP_CONVERT, op_convert)                                                     \
    X(OP_CALL, op_call)           /* replace op arguments by values(arguments) */ \
    X(OP_ARRAY, op_array)         /* push token's array and a running index 0 */ \
    /* pop a subscript, number op, into the running index */                      \
    X(OP_SUBSCRIPT, op_subscript)                                                 \
    /* replace array and index by the element; op: subscripts */                  \
    X(OP_ELEMENT, op_element)                                                     \
    X(OP_ADDRESS, op_element)     /* as OP_ELEMENT, but the slot and type */     \
    /* An element whose subscripts are all literals or variables: token's */      \
    /* array, then op subscripts given by the OP_OPERAND instructions after. */   \
    X(OP_SIMPLE_ELEMENT, op_simple_element)                                       \
    /* as OP_SIMPLE_ELEMENT, but the element's slot and type */                   \
    X(OP_SIMPLE_ADDRESS, op_simple_address)                                       \
    /* push the slot and type of token's scalar, made if new */                   \
    X(OP_SCALAR_ADDRESS, op_scalar_address)                                       \
    X(OP_STORE, op_store)         /* store the top in the slot below; end */     \
    /* right: RIGHT_CONSTANT or RIGHT_VARIABLE; read by the instruction */        \
    /* before it, never run */                                                    \
    X(OP_OPERAND, op_element)

enum OpCode : uint8_t {
#define OPCODE_ENUM(code, label) code,
    COMPILED_OPCODES(OPCODE_ENUM)
#undef OPCODE_ENUM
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

struct TypedStep;
struct CompiledExpression {
    const Instruction* code;
    uint32_t length;  // tokens the expression covers
    // The typed program of the same expression (typed_expression.h), tried
    // first; dropped after TYPED_MISS_LIMIT runs that had to give it up,
    // as for a name that turns out to be a system value.
    mutable TypedStep* typed;
    mutable uint32_t typed_misses;
};
constexpr uint32_t TYPED_MISS_LIMIT = 64;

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

// The compiled form of the expression that starts at start, kept in link
// and compiled on first sight in the epoch; null when the walker is to
// read it.
inline const CompiledExpression* linked_expression(Token* start, ExpressionLink& link) {
    if (link.epoch != expression_epoch()) return compile_expression_at(start, link);
    return link.compiled;
}

// The same for an expression of a cached line, linked by its token's slot.
inline const CompiledExpression* compiled_expression(Token* start) {
    int64_t slot = token_slot(start);
    if (slot < 0) return nullptr;
    return linked_expression(start, expression_links[slot]);
}

// The deepest value stack a compiled expression may need.
constexpr int EXPRESSION_STACK = 40;

// Runs the expression: its typed program when it has one that can run,
// else the stack code.
void run_compiled_general(const CompiledExpression* expression, Value& out);
inline void run_compiled(const CompiledExpression* expression, Value& out) {
    if (expression->typed && run_typed(expression->typed, out)) return;
    run_compiled_general(expression, out);
}

// An assignment, name = value or name(subscripts) = value, compiled: the
// target's slot found (a new scalar made, an element found as an expression
// would read it), then the value, then the store. Null when the statement
// is to read its tokens itself. Kept per name token, apart from
// expressions; run it with run_compiled, whose out it leaves alone.
// compiled_assignment compiles on first sight; assignment_compiled_before
// only finds one compiled before.
extern ExpressionLink assignment_links[TOKEN_SLOTS];
const CompiledExpression* compiled_assignment(Token* name);
inline const CompiledExpression* assignment_compiled_before(const Token* name) {
    int64_t slot = token_slot(name);
    if (slot < 0) return nullptr;
    const ExpressionLink& link = assignment_links[slot];
    return link.epoch == expression_epoch() ? link.compiled : nullptr;
}
