// Expressions compiled into a tree of nodes on their first evaluation, so
// that later evaluations neither walk tokens nor look up operator levels.
// The nodes live in host memory beside the token caches, keyed by the slot
// of the expression's first token, and are dropped with the caches (the
// cache epoch changes). The code arena's bytes are untouched.
//
// The tree follows the token walker's grammar exactly and evaluates in the
// same order with the same operator functions, so results and errors are
// the walker's. A primary with a syntax of its own (a built-in function
// call other than the one-number kind, a user function, SCREEN) stays a
// node that hands the walker its tokens. An expression the compiler cannot
// take whole (a syntax error in it, an uncached line, a full node pool) is
// left to the walker for good.
#pragma once
#include <cstdint>

#include "eval/builtins.h"
#include "eval/value.h"
#include "program/token_notes.h"
#include "program/token.h"

enum NodeKind : uint8_t {
    NODE_CONSTANT,       // a literal: constant
    NODE_VARIABLE,       // a scalar or system value named by token
    NODE_ARRAY,          // token's array; left: the first NODE_SUBSCRIPT
    NODE_SUBSCRIPT,      // left: the subscript; right: the next one or null
    NODE_PRIMARY,        // read by the token walker from token
    NODE_REAL_FUNCTION,  // a built-in of one number: left is its argument
    NODE_NEGATE,         // -left
    NODE_NOT,            // NOT left
    NODE_POWER,          // left ^ right
    NODE_ARITHMETIC,     // left op right: + - * / \ MOD
    NODE_RELATION,       // left relation right
    NODE_LOGICAL,        // left op right: AND OR XOR EQV IMP
};

struct ExprNode {
    uint8_t kind;
    uint8_t op;  // operator token kind, or the Relation
    const ExprNode* left;
    const ExprNode* right;
    Token* token;
    union {
        Value constant;
        RealFunction real_function;
    };
};

struct CompiledExpression {
    const ExprNode* root;
    uint32_t length;  // tokens the expression covers
};

// What a token slot's expression is, decided in the cache epoch epoch:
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
    if (link.epoch != token_cache_epoch()) return compile_expression_at(start, link);
    return link.compiled;
}
void run_compiled(const CompiledExpression* expression, Value& out);
