// The tree an expression is parsed into before it becomes stack code; the
// typed compiler reads it too. A tree lives only while it is compiled.
#pragma once
#include <cstdint>

#include "eval/builtins.h"
#include "eval/value.h"
#include "program/token.h"

enum NodeKind : uint8_t {
    NODE_CONSTANT,       // a literal: constant
    NODE_VARIABLE,       // a scalar or system value named by token
    NODE_ARRAY,          // token's array; left: the first NODE_SUBSCRIPT
    NODE_SUBSCRIPT,      // left: the subscript; right: the next one or null
    NODE_ARGUMENT,       // left: the argument; right: the next one or null;
                         // op: its shape letter
    NODE_PRIMARY,        // read by the token walker from token
    NODE_FUNCTION,       // a built-in function reading its '(' at token (for
                         // INSTR, left may hold its arguments' trees)
    NODE_SHAPED_CALL,    // a built-in with an argument shape: left, the first
                         // NODE_ARGUMENT; op, how many were given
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
        BuiltinFunction function;
        const ArgumentShape* shape;
    };
};

// The typed form of an assignment's value or an expression's tree
// (typed_expression.h), or null when it has none. target is the assigned
// scalar's or element's tree, or null for an expression.
struct TypedStep;
TypedStep* compile_typed(const ExprNode* tree, const ExprNode* target);
