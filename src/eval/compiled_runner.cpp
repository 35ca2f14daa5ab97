// Evaluates compiled expressions: each node does what the token walker does
// at the same place, in the same order, with the same operator functions.
#include "eval/compiled_expression.h"
#include "eval/data_arena.h"
#include "eval/expression_grammar.h"
#include "eval/fast_operators.h"
#include "exec/error_state.h"

namespace {

void run_node(const ExprNode* n, Value& out);

[[gnu::noinline]] void read_by_name(Token* token, Value& out) {
    Token* after = token + 1;
    read_identifier_value(token, out, after);
}

// A cached scalar is read in place; anything else by name, as the walker
// does.
[[gnu::always_inline]] inline void read_variable(Token* token, Value& out) {
    const Descriptor* d = token->cached_var;
    if (d && token->cached_generation == data_arena.generation) {
        out = load_value(d->slot, d->type);
        return;
    }
    read_by_name(token, out);
}

// One operand: a literal or a variable is read here, without a call.
[[gnu::always_inline]] inline void run_operand(const ExprNode* n, Value& out) {
    if (n->kind == NODE_CONSTANT) out = n->constant;
    else if (n->kind == NODE_VARIABLE) read_variable(n->token, out);
    else run_node(n, out);
}

// The operands of a binary node, left first; false after an error.
[[gnu::always_inline]] inline bool run_operands(const ExprNode* n, Value& left, Value& right) {
    run_operand(n->left, left);
    if (error_state.error_pending) return false;
    run_operand(n->right, right);
    return !error_state.error_pending;
}

void read_array_element(const ExprNode* n, Value& out) {
    Descriptor* array = array_for_token(n->token);
    if (!array) { raise_error("Array not dimensioned"); return; }
    uint8_t* block = array->block;
    int64_t dimensions;
    std::memcpy(&dimensions, block, 8);
    const int64_t* bounds = reinterpret_cast<const int64_t*>(block + 8);
    int64_t base = data_arena.option_base;
    uint64_t index = 0;
    int64_t i = 0;
    for (const ExprNode* s = n->left; s; s = s->right, i++) {
        Value v;
        run_node(s->left, v);
        if (error_state.error_pending) return;
        int64_t subscript = value_to_integer(v);
        if (error_state.error_pending) return;
        if (i >= dimensions) { raise_error("Wrong number of subscripts"); return; }
        if (subscript < base || subscript > bounds[i]) { raise_error("Subscript out of range"); return; }
        index = index * static_cast<uint64_t>(bounds[i] - base + 1) + static_cast<uint64_t>(subscript - base);
    }
    if (i < dimensions) { raise_error("Wrong number of subscripts"); return; }
    out = load_value(block + 8 + 8 * dimensions + index * slot_size(array->type), array->type);
}

void run_node(const ExprNode* n, Value& out) {
    Value right;
    switch (n->kind) {
    case NODE_CONSTANT:
        out = n->constant;
        return;
    case NODE_VARIABLE:
        read_variable(n->token, out);
        return;
    case NODE_ARITHMETIC:
        if (!run_operands(n, out, right)) return;
        if (!combine_numbers(n->op, out, right)) out = arithmetic_operator(n->op, out, right);
        return;
    case NODE_RELATION: {
        if (!run_operands(n, out, right)) return;
        Relation relation = static_cast<Relation>(n->op);
        if (!compare_numbers(relation, out, right)) out = relation_operator(relation, out, right);
        return;
    }
    case NODE_LOGICAL:
        if (!run_operands(n, out, right)) return;
        out = logical_operator(n->op, out, right);
        return;
    case NODE_ARRAY:
        read_array_element(n, out);
        return;
    case NODE_REAL_FUNCTION: {
        run_node(n->left, right);
        if (error_state.error_pending) return;
        double x = value_to_real(right);
        if (!error_state.error_pending) n->real_function(x, out);
        return;
    }
    case NODE_NEGATE:
        run_node(n->left, out);
        if (!error_state.error_pending) negate_value(out);
        return;
    case NODE_POWER:
        if (!run_operands(n, out, right)) return;
        out = power_operator(out, right);
        return;
    case NODE_NOT: {
        run_node(n->left, right);
        if (error_state.error_pending) return;
        int64_t v = value_to_integer(right);
        if (!error_state.error_pending) out = make_integer(~v);
        return;
    }
    default: {  // NODE_PRIMARY
        Token* cursor = n->token;
        read_primary(cursor, out);
        return;
    }
    }
}

}  // namespace

void run_compiled(const CompiledExpression* expression, Value& out) { run_node(expression->root, out); }
