// Compiles an expression tree into a typed program when its types allow
// one (typed_expression.h). The types are those the names have now; the
// steps check them again as they read each variable.
#include <cstring>
#include <initializer_list>

#include "eval/compiled_expression.h"
#include "eval/data_arena.h"
#include "eval/expression_tree.h"
#include "eval/typed_expression.h"

namespace {

constexpr uint32_t TYPED_POOL_SIZE = 32768;
TypedStep typed_pool[TYPED_POOL_SIZE];
uint32_t typed_used;
uint32_t typed_epoch;

// What a subtree computes: nothing typed, an integer, or a DOUBLE.
enum Kind : uint8_t { KIND_NONE, KIND_INTEGER, KIND_REAL };

// Integer literals beyond 2^53 are left to the general code, which
// compares them with reals exactly.
constexpr int64_t EXACT_LIMIT = int64_t{1} << 53;

bool is_leaf(const ExprNode* n) { return n->kind == NODE_CONSTANT || n->kind == NODE_VARIABLE; }

Kind leaf_kind(const ExprNode* n) {
    ValueType t = n->kind == NODE_CONSTANT ? n->constant.type : type_of_name(n->token->name);
    if (t == VT_DOUBLE) return KIND_REAL;
    if (!is_integer_type(t)) return KIND_NONE;
    if (n->kind == NODE_CONSTANT && (n->constant.int_value > EXACT_LIMIT || n->constant.int_value < -EXACT_LIMIT))
        return KIND_NONE;
    return KIND_INTEGER;
}

Kind kind_of(const ExprNode* n);

// An operand of a real operation: a real subtree, or an integer leaf that
// the operators convert to a double as it is.
bool real_operand(const ExprNode* n) {
    Kind k = kind_of(n);
    return k == KIND_REAL || (k == KIND_INTEGER && is_leaf(n));
}

Kind kind_of(const ExprNode* n) {
    switch (n->kind) {
    case NODE_CONSTANT:
    case NODE_VARIABLE: return leaf_kind(n);
    case NODE_NEGATE: return kind_of(n->left) == KIND_REAL ? KIND_REAL : KIND_NONE;
    case NODE_ARITHMETIC: {
        if (n->op != '+' && n->op != '-' && n->op != '*' && n->op != '/') return KIND_NONE;
        Kind l = kind_of(n->left), r = kind_of(n->right);
        if (l == KIND_INTEGER && r == KIND_INTEGER) return n->op == '/' ? KIND_NONE : KIND_INTEGER;
        if (l != KIND_REAL && r != KIND_REAL) return KIND_NONE;
        return real_operand(n->left) && real_operand(n->right) ? KIND_REAL : KIND_NONE;
    }
    default: return KIND_NONE;
    }
}

struct TypedEmitter {
    uint32_t used;
    int depth;
    bool failed;
};

TypedStep* emit_step(TypedEmitter& e, uint8_t code, int stack_change) {
    e.depth += stack_change;
    if (e.used == TYPED_POOL_SIZE || e.depth > TYPED_STACK) { e.failed = true; return nullptr; }
    TypedStep* s = &typed_pool[e.used++];
    std::memset(static_cast<void*>(s), 0, sizeof *s);
    s->code = code;
    return s;
}

// Where a leaf operand is, as the place added to an operation's first
// code; the step is given the leaf.
uint8_t set_operand(TypedStep* s, const ExprNode* leaf, Kind program) {
    if (leaf->kind == NODE_VARIABLE) {
        s->token = leaf->token;
        s->type = type_of_name(leaf->token->name);
        if (program == KIND_INTEGER) return INTEGER_VARIABLE;
        return s->type == VT_DOUBLE ? REAL_DOUBLE : REAL_INTEGER;
    }
    const Value& v = leaf->constant;
    if (program == KIND_INTEGER) {
        s->integer = v.int_value;
        return INTEGER_CONSTANT;
    }
    s->real = is_integer_type(v.type) ? static_cast<double>(v.int_value) : v.real_value;
    return REAL_CONSTANT;
}

// The first code (the stack operand's) of an operation, or with op 0 of
// a push.
uint8_t first_code(uint8_t op, Kind program) {
    bool real = program == KIND_REAL;
    switch (op) {
    case 0: return real ? R_PUSH_STACK : I_PUSH_STACK;
    case '+': return real ? R_ADD_STACK : I_ADD_STACK;
    case '-': return real ? R_SUBTRACT_STACK : I_SUBTRACT_STACK;
    case '*': return real ? R_MULTIPLY_STACK : I_MULTIPLY_STACK;
    default: return R_DIVIDE_STACK;
    }
}

void emit_typed(TypedEmitter& e, const ExprNode* n, Kind program) {
    if (is_leaf(n)) {
        if (TypedStep* s = emit_step(e, 0, 1)) s->code = static_cast<uint8_t>(first_code(0, program) + set_operand(s, n, program));
        return;
    }
    emit_typed(e, n->left, program);
    if (n->kind == NODE_NEGATE) {
        emit_step(e, R_NEGATE, 0);
        return;
    }
    // An operator, its right operand in the step when that is a leaf.
    bool fused = is_leaf(n->right);
    if (!fused) emit_typed(e, n->right, program);
    TypedStep* s = emit_step(e, 0, fused ? 0 : -1);
    if (!s) return;
    uint8_t place = fused ? set_operand(s, n->right, program) : 0;
    if (n->kind == NODE_RELATION) {
        s->code = program == KIND_REAL ? R_RELATION : I_RELATION;
        s->op = n->op;
        s->operand = place;
    } else {
        s->code = static_cast<uint8_t>(first_code(n->op, program) + place);
    }
}

// The program kind of an expression's root: an operation (a lone leaf is
// read as fast by the general code), or a relation of two typed sides.
Kind root_kind(const ExprNode* n) {
    if (n->kind != NODE_RELATION) return is_leaf(n) ? KIND_NONE : kind_of(n);
    Kind l = kind_of(n->left), r = kind_of(n->right);
    if (l == KIND_INTEGER && r == KIND_INTEGER) return KIND_INTEGER;
    if (l == KIND_NONE || r == KIND_NONE) return KIND_NONE;
    // A real relation compares in doubles, exactly only for integers that
    // fit one: an INT64 variable alone on a side is left to the general code.
    for (const ExprNode* side : {n->left, n->right}) {
        if (!real_operand(side)) return KIND_NONE;
        if (side->kind == NODE_VARIABLE && type_of_name(side->token->name) == VT_INT64) return KIND_NONE;
    }
    return KIND_REAL;
}

// The program kind of an assignment: the target's, when the value is of
// it (an integer value for an integer target, a DOUBLE for a DOUBLE).
Kind assignment_kind(const ExprNode* value, const Token* target) {
    ValueType t = type_of_name(target->name);
    Kind k = kind_of(value);
    if (t == VT_DOUBLE && k == KIND_REAL) return KIND_REAL;
    if (is_integer_type(t) && k == KIND_INTEGER) return KIND_INTEGER;
    return KIND_NONE;
}

}  // namespace

TypedStep* compile_typed(const ExprNode* tree, const Token* target) {
    if (typed_epoch != expression_epoch()) {
        typed_used = 0;
        typed_epoch = expression_epoch();
    }
    Kind kind = target ? assignment_kind(tree, target) : root_kind(tree);
    if (kind == KIND_NONE) return nullptr;
    TypedEmitter e{typed_used, 0, false};
    if (TypedStep* find = emit_step(e, T_FIND, 0)) find->generation = data_arena.generation - 1;
    emit_typed(e, tree, kind);
    bool real = kind == KIND_REAL;
    if (target) {
        if (TypedStep* s = emit_step(e, real ? R_STORE : I_STORE, -1)) {
            s->token = target;
            s->type = type_of_name(target->name);
        }
    } else if (tree->kind != NODE_RELATION) {
        emit_step(e, real ? R_RESULT : I_RESULT, 0);
    }
    if (e.failed) return nullptr;
    TypedStep* program = &typed_pool[typed_used];
    typed_used = e.used;
    return program;
}
