// Compiles an expression tree into a typed program when its types allow
// one (typed_expression.h). The types are those the names have now; the
// program's first step checks them again whenever the data generation has
// changed, as it finds the variables.
#include <cstring>

#include "eval/compiled_expression.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/expression_tree.h"
#include "eval/functions.h"
#include "eval/math_kernels.h"
#include "eval/operators.h"
#include "eval/typed_expression.h"

namespace {

constexpr uint32_t TYPED_POOL_SIZE = 32768;
TypedStep typed_pool[TYPED_POOL_SIZE];
uint32_t typed_used;
uint32_t typed_epoch;

// What a subtree computes: nothing typed, an integer, a DOUBLE, or the
// SINGLE that the division of two integers gives (a double rounded to
// single precision, on the doubles' stack).
enum Kind : uint8_t { KIND_NONE, KIND_INTEGER, KIND_REAL, KIND_SINGLE, KIND_STRING };

// A number of any kind, which the real operations and functions take.
bool is_number(uint8_t kind) { return kind == KIND_INTEGER || kind == KIND_REAL || kind == KIND_SINGLE; }

// Integer literals beyond 2^53 are left to the general code, which
// compares them with reals exactly.
constexpr int64_t EXACT_LIMIT = int64_t{1} << 53;

bool is_leaf(const ExprNode* n) { return n->kind == NODE_CONSTANT || n->kind == NODE_VARIABLE; }

Kind leaf_kind(const ExprNode* n) {
    ValueType t = n->kind == NODE_CONSTANT ? n->constant.type : type_of_name(n->token->name);
    if (t == VT_DOUBLE) return KIND_REAL;
    if (t == VT_SINGLE) return KIND_SINGLE;
    if (t == VT_STRING) return KIND_STRING;
    if (!is_integer_type(t)) return KIND_NONE;
    if (n->kind == NODE_CONSTANT && (n->constant.int_value > EXACT_LIMIT || n->constant.int_value < -EXACT_LIMIT))
        return KIND_NONE;
    return KIND_INTEGER;
}

Kind kind_of(const ExprNode* n);

// A subscript a typed element takes: an integer literal, a variable of an
// integer type or DOUBLE, or an integer or DOUBLE subtree.
bool is_typed_subscript(const ExprNode* n) {
    if (n->kind == NODE_CONSTANT) return is_integer_type(n->constant.type);
    Kind k = kind_of(n);
    return k == KIND_INTEGER || k == KIND_REAL;
}

// The kind of an element whose subscripts are all typed: its array's, by
// the name.
Kind element_kind(const ExprNode* array) {
    int count = 0;
    for (const ExprNode* s = array->left; s; s = s->right, count++)
        if (count == TYPED_SUBSCRIPTS_MOST || !is_typed_subscript(s->left)) return KIND_NONE;
    ValueType t = type_of_name(array->token->name);
    if (t == VT_STRING) return KIND_STRING;
    return t == VT_DOUBLE ? KIND_REAL : is_integer_type(t) ? KIND_INTEGER : KIND_NONE;
}

// The functions of one number whose errors come only from arguments a
// domain excludes, with that domain, in the order of TYPED_FUNCTIONS.
struct TypedFunction {
    RealFunction general;
    FunctionDomain domain;
};
const TypedFunction typed_functions[] = {
#define GENERAL_FUNCTION(general, value, domain) {general, domain},
    TYPED_FUNCTIONS(GENERAL_FUNCTION)
#undef GENERAL_FUNCTION
};
constexpr int TYPED_FUNCTION_COUNT = sizeof typed_functions / sizeof typed_functions[0];

// The index of a function in TYPED_FUNCTIONS, or -1.
int typed_function(RealFunction f) {
    for (int k = 0; k < TYPED_FUNCTION_COUNT; k++)
        if (typed_functions[k].general == f) return k;
    return -1;
}

// A power whose exponent is a whole literal within the square-and-multiply
// bound, of a DOUBLE base.
bool is_whole_power(const ExprNode* n) {
    const ExprNode* e = n->right;
    return e->kind == NODE_CONSTANT && is_integer_type(e->constant.type) && e->constant.int_value > 0 &&
           e->constant.int_value <= LARGEST_WHOLE_EXPONENT;
}

// The built-ins a typed program calls, with the kind of their result and
// their step: LEN and ASC are read in place, the others called.
struct TypedCallShape {
    const ArgumentShape* shape;
    TypedCall check;
    Kind result;
    uint8_t code;
};
const TypedCallShape typed_call_shapes[] = {
    {&shape_len, CALL_IN_PLACE, KIND_INTEGER, I_LENGTH}, {&shape_asc, CALL_IN_PLACE, KIND_INTEGER, I_ASC},
    {&shape_chr, CALL_IN_PLACE, KIND_STRING, S_CHARACTER},     {&shape_left, CALL_CUT, KIND_STRING, S_CALL},
    {&shape_right, CALL_CUT, KIND_STRING, S_CALL},     {&shape_mid, CALL_MID, KIND_STRING, S_CALL},
    {&shape_str, CALL_STR, KIND_STRING, S_CALL},
};

const TypedCallShape* typed_call(const ExprNode* call) {
    for (const TypedCallShape& t : typed_call_shapes)
        if (t.shape == call->shape) return &t;
    return nullptr;
}

// Where an argument goes for its shape letter; false when its kind does
// not fit the letter. A string for S; an integer, or a real rounded, for I;
// an integer or a DOUBLE for N, which keeps the tag.
bool argument_place(const ExprNode* argument, uint8_t* place) {
    Kind k = kind_of(argument->left);
    switch (argument->op) {
    case 'S': *place = ARGUMENT_TEXT; return k == KIND_STRING;
    case 'I': *place = k == KIND_INTEGER ? ARGUMENT_INTEGER : ARGUMENT_ROUNDED; return is_number(k);
    case 'N': *place = k == KIND_INTEGER ? ARGUMENT_INTEGER : ARGUMENT_REAL; return k == KIND_INTEGER || k == KIND_REAL;
    default: return false;
    }
}

Kind call_kind(const ExprNode* call) {
    const TypedCallShape* t = typed_call(call);
    if (!t) return KIND_NONE;
    uint8_t place;
    for (const ExprNode* a = call->left; a; a = a->right)
        if (!argument_place(a, &place)) return KIND_NONE;
    return t->result;
}

// RND of a positive literal, the next number of the generator: a SINGLE.
bool is_next_random(const ExprNode* n) {
    const Token* t = n->token;
    if (n->function != function_rnd || t[1].kind != TK_NUMBER || t[2].kind != ')') return false;
    return is_integer_type(t[1].num_type) ? t[1].int_value > 0 : t[1].real_value > 0;
}

// INSTR of two strings, or of a start and two strings, whose trees the
// expression compiler kept.
bool is_typed_instr(const ExprNode* n) {
    const ExprNode* a = n->left;
    if (n->function != function_instr || !a) return false;
    if (a->right->right) {
        if (!is_number(kind_of(a->left))) return false;
        a = a->right;
    }
    return kind_of(a->left) == KIND_STRING && kind_of(a->right->left) == KIND_STRING;
}

Kind kind_of(const ExprNode* n) {
    switch (n->kind) {
    case NODE_FUNCTION:
        if (is_next_random(n)) return KIND_SINGLE;
        return is_typed_instr(n) ? KIND_INTEGER : KIND_NONE;
    case NODE_ARRAY: return element_kind(n);
    case NODE_SHAPED_CALL: return call_kind(n);
    case NODE_REAL_FUNCTION:
        return typed_function(n->real_function) >= 0 && is_number(kind_of(n->left)) ? KIND_REAL : KIND_NONE;
    case NODE_POWER: return is_whole_power(n) && kind_of(n->left) == KIND_REAL ? KIND_REAL : KIND_NONE;
    case NODE_CONSTANT:
    case NODE_VARIABLE: return leaf_kind(n);
    case NODE_NEGATE: {
        Kind k = kind_of(n->left);
        return k == KIND_REAL || k == KIND_SINGLE ? k : KIND_NONE;
    }
    case NODE_NOT: return kind_of(n->left) == KIND_INTEGER ? KIND_INTEGER : KIND_NONE;
    case NODE_LOGICAL: return kind_of(n->left) == KIND_INTEGER && kind_of(n->right) == KIND_INTEGER ? KIND_INTEGER : KIND_NONE;
    case NODE_RELATION: {
        // Two numbers, or two strings.
        Kind l = kind_of(n->left), r = kind_of(n->right);
        if (l == KIND_STRING && r == KIND_STRING) return KIND_INTEGER;
        return is_number(l) && is_number(r) ? KIND_INTEGER : KIND_NONE;
    }
    case NODE_ARITHMETIC: {
        Kind l = kind_of(n->left), r = kind_of(n->right);
        if (l == KIND_STRING && r == KIND_STRING) return n->op == '+' ? KIND_STRING : KIND_NONE;
        if (!is_number(l) || !is_number(r)) return KIND_NONE;
        bool integers = l == KIND_INTEGER && r == KIND_INTEGER;
        // A SINGLE with a DOUBLE gives a DOUBLE; with anything else a
        // SINGLE, which is left to the general code.
        bool real = l == KIND_REAL || r == KIND_REAL;
        switch (n->op) {
        case '+':
        case '-':
        case '*': return integers ? KIND_INTEGER : real ? KIND_REAL : KIND_NONE;
        case '/': return integers ? KIND_SINGLE : real ? KIND_REAL : KIND_NONE;
        default: return integers ? KIND_INTEGER : KIND_NONE;  // \ and MOD round reals first
        }
    }
    default: return KIND_NONE;
    }
}

struct TypedEmitter {
    uint32_t used;
    int depth;  // of both stacks together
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

// A leaf that a step of kind want reads in place: any leaf of that kind,
// and for a real step a SINGLE or an integer one, converted as it is read;
// for a relation, whose doubles must be exact, not an INT64 variable.
bool fits_in_place(const ExprNode* n, Kind want, bool exact) {
    if (!is_leaf(n)) return false;
    Kind k = leaf_kind(n);
    if (k == want || (k == KIND_SINGLE && want == KIND_REAL)) return true;
    if (want != KIND_REAL || k != KIND_INTEGER) return false;
    return !exact || n->kind == NODE_CONSTANT || type_of_name(n->token->name) != VT_INT64;
}

// Where a leaf operand is, as the place added to an operation's first
// code; the step is given the leaf.
uint8_t set_operand(TypedStep* s, const ExprNode* leaf, Kind want) {
    if (leaf->kind == NODE_VARIABLE) {
        s->token = leaf->token;
        s->type = type_of_name(leaf->token->name);
        if (want == KIND_INTEGER) return INTEGER_VARIABLE;
        return s->type == VT_DOUBLE ? REAL_DOUBLE : REAL_CONVERTED;
    }
    const Value& v = leaf->constant;
    if (want == KIND_INTEGER) {
        s->integer = v.int_value;
        return INTEGER_CONSTANT;
    }
    s->real = is_integer_type(v.type) ? static_cast<double>(v.int_value) : v.real_value;
    return REAL_CONSTANT;
}

// The first code (the stack operand's) of an operation, or with op 0 of a
// push, on the stack of kind want.
uint8_t first_code(uint8_t op, Kind want) {
    bool real = want == KIND_REAL;
    switch (op) {
    case 0: return real ? R_PUSH_STACK : I_PUSH_STACK;
    case '+': return real ? R_ADD_STACK : I_ADD_STACK;
    case '-': return real ? R_SUBTRACT_STACK : I_SUBTRACT_STACK;
    case '*': return real ? R_MULTIPLY_STACK : I_MULTIPLY_STACK;
    case '/': return real ? R_DIVIDE_STACK : I_DIVIDE_STACK;
    case '\\': return I_INTEGER_DIVIDE_STACK;
    case KW_MOD: return I_MOD_STACK;
    case KW_AND: return I_AND_STACK;
    case KW_OR: return I_OR_STACK;
    case KW_XOR: return I_XOR_STACK;
    case KW_EQV: return I_EQV_STACK;
    default: return I_IMP_STACK;
    }
}

void emit_node(TypedEmitter& e, const ExprNode* n);

// n's value on the stack of kind want: a leaf read so, a subtree of that
// kind, or an integer subtree converted for a real one (exactly, for a
// relation).
void emit_value(TypedEmitter& e, const ExprNode* n, Kind want, bool exact) {
    if (fits_in_place(n, want, exact)) {
        if (TypedStep* s = emit_step(e, 0, 1)) s->code = static_cast<uint8_t>(first_code(0, want) + set_operand(s, n, want));
        return;
    }
    emit_node(e, n);
    if (kind_of(n) == KIND_INTEGER && want == KIND_REAL) emit_step(e, exact ? R_FROM_EXACT : R_FROM_INTEGER, 0);
}

// Whether an operation gives the same bits with its operands swapped, as
// IEEE and integer addition and multiplication do.
bool is_commutative(const ExprNode* n) { return n->kind == NODE_ARITHMETIC && (n->op == '+' || n->op == '*'); }

// An operation on the stack of kind want: its left operand, then its right
// one in the step when that is a leaf read in place. A leaf on the left of
// + or * goes on the right instead, where it is read in place too.
TypedStep* emit_operation(TypedEmitter& e, const ExprNode* n, Kind want, bool exact, uint8_t code) {
    const ExprNode* left = n->left;
    const ExprNode* right = n->right;
    if (is_commutative(n) && !fits_in_place(right, want, exact) && fits_in_place(left, want, exact)) {
        left = n->right;
        right = n->left;
    }
    emit_value(e, left, want, exact);
    bool fused = fits_in_place(right, want, exact);
    if (!fused) emit_value(e, right, want, exact);
    TypedStep* s = emit_step(e, code, fused ? 0 : -1);
    if (s) s->operand = fused ? set_operand(s, right, want) : 0;
    return s;
}

void emit_node(TypedEmitter& e, const ExprNode* n);

// An element step of an array node (stack_change: the step's own, besides
// its subscripts), and its subscripts after it; those that are not leaves
// are computed before it.
TypedStep* emit_element(TypedEmitter& e, const ExprNode* array, uint8_t code, int stack_change) {
    int on_reals = 0, on_integers = 0;
    for (const ExprNode* s = array->left; s; s = s->right) {
        if (is_leaf(s->left)) continue;
        emit_node(e, s->left);
        (kind_of(s->left) == KIND_REAL ? on_reals : on_integers)++;
    }
    TypedStep* step = emit_step(e, code, stack_change - on_reals - on_integers);
    if (!step) return nullptr;
    step->token = array->token;
    step->type = type_of_name(array->token->name);
    step->operand = stacked_subscripts(on_reals, on_integers);
    for (const ExprNode* s = array->left; s; s = s->right) {
        step->op++;
        TypedStep* subscript = emit_step(e, T_SUBSCRIPT, 0);
        if (!subscript) return nullptr;
        const ExprNode* leaf = s->left;
        if (!is_leaf(leaf)) {
            subscript->operand = kind_of(leaf) == KIND_REAL ? SUBSCRIPT_ON_REALS : SUBSCRIPT_ON_INTEGERS;
        } else if (leaf->kind == NODE_CONSTANT) {
            subscript->operand = SUBSCRIPT_CONSTANT;
            subscript->integer = leaf->constant.int_value;
        } else {
            subscript->token = leaf->token;
            subscript->type = type_of_name(leaf->token->name);
            subscript->operand = subscript->type == VT_DOUBLE ? SUBSCRIPT_DOUBLE : SUBSCRIPT_INTEGER;
        }
    }
    return step;
}

void emit_string(TypedEmitter& e, const ExprNode* n);

// A call's arguments, each on its stack, and its step.
void emit_call(TypedEmitter& e, const ExprNode* call) {
    uint8_t places = 0, count = 0;
    for (const ExprNode* a = call->left; a; a = a->right, count++) {
        uint8_t place = ARGUMENT_TEXT;
        argument_place(a, &place);
        if (place == ARGUMENT_TEXT) emit_string(e, a->left);
        else emit_value(e, a->left, place == ARGUMENT_INTEGER ? KIND_INTEGER : KIND_REAL, false);
        places = static_cast<uint8_t>(places | place << 2 * count);
    }
    const TypedCallShape* t = typed_call(call);
    TypedStep* s = emit_step(e, t->code, 1 - count);
    if (!s) return;
    s->op = t->check;
    s->type = count;
    s->operand = places;
    s->values = call->shape->values;
}

// A string pushed on the strings.
void emit_string(TypedEmitter& e, const ExprNode* n) {
    switch (n->kind) {
    case NODE_ARRAY: emit_element(e, n, S_ELEMENT, 1); return;
    case NODE_SHAPED_CALL: emit_call(e, n); return;
    case NODE_ARITHMETIC:
        emit_string(e, n->left);
        emit_string(e, n->right);
        emit_step(e, S_JOIN, -1);
        return;
    default: break;
    }
    TypedStep* s = emit_step(e, n->kind == NODE_CONSTANT ? S_PUSH_CONSTANT : S_PUSH_VARIABLE, 1);
    if (!s) return;
    if (n->kind == NODE_CONSTANT) {
        s->text = n->constant.text;
        s->generation = n->constant.length;
        return;
    }
    s->token = n->token;
    s->type = VT_STRING;
}

// n's value on the stack of its own kind.
void emit_node(TypedEmitter& e, const ExprNode* n) {
    Kind kind = kind_of(n);
    switch (n->kind) {
    case NODE_CONSTANT:
    case NODE_VARIABLE:
        if (TypedStep* s = emit_step(e, 0, 1)) s->code = static_cast<uint8_t>(first_code(0, kind) + set_operand(s, n, kind));
        return;
    case NODE_ARRAY:
        emit_element(e, n, kind == KIND_REAL ? R_ELEMENT : I_ELEMENT, 1);
        return;
    case NODE_SHAPED_CALL: emit_call(e, n); return;
    case NODE_FUNCTION: {
        if (n->function == function_rnd) {
            emit_step(e, R_RANDOM, 1);
            return;
        }
        // INSTR: a start on its stack, then the two strings.
        const ExprNode* a = n->left;
        uint8_t place = ARGUMENT_TEXT;
        if (a->right->right) {
            place = kind_of(a->left) == KIND_INTEGER ? ARGUMENT_INTEGER : ARGUMENT_ROUNDED;
            emit_value(e, a->left, place == ARGUMENT_INTEGER ? KIND_INTEGER : KIND_REAL, false);
            a = a->right;
        }
        emit_string(e, a->left);
        emit_string(e, a->right->left);
        if (TypedStep* s = emit_step(e, I_INSTR, place == ARGUMENT_TEXT ? -1 : -2)) s->operand = place;
        return;
    }
    case NODE_NEGATE:
        emit_value(e, n->left, KIND_REAL, false);
        emit_step(e, R_NEGATE, 0);
        return;
    case NODE_POWER:
        emit_value(e, n->left, KIND_REAL, false);
        if (TypedStep* s = emit_step(e, R_POWER, 0)) s->integer = n->right->constant.int_value;
        return;
    case NODE_REAL_FUNCTION: {
        // A leaf argument is read in place, as an operation's operand.
        bool in_place = fits_in_place(n->left, KIND_REAL, false);
        if (!in_place) emit_value(e, n->left, KIND_REAL, false);
        if (TypedStep* s = emit_step(e, R_FUNCTION_STACK, in_place ? 1 : 0)) {
            if (in_place) s->code = static_cast<uint8_t>(s->code + set_operand(s, n->left, KIND_REAL));
            int k = typed_function(n->real_function);
            s->op = static_cast<uint8_t>(k);
            s->operand = typed_functions[k].domain;
        }
        return;
    }
    case NODE_NOT:
        emit_value(e, n->left, KIND_INTEGER, false);
        emit_step(e, I_NOT, 0);
        return;
    case NODE_RELATION: {
        if (kind_of(n->left) == KIND_STRING) {
            emit_string(e, n->left);
            emit_string(e, n->right);
            if (TypedStep* s = emit_step(e, S_COMPARE, -1)) s->op = n->op;
            return;
        }
        bool integers = kind_of(n->left) == KIND_INTEGER && kind_of(n->right) == KIND_INTEGER;
        Kind compared = integers ? KIND_INTEGER : KIND_REAL;
        if (TypedStep* s = emit_operation(e, n, compared, !integers, integers ? I_COMPARE : R_COMPARE)) s->op = n->op;
        return;
    }
    default: {
        // The division of two integers works on the integers, its SINGLE
        // pushed on the doubles.
        Kind operands = kind == KIND_SINGLE ? KIND_INTEGER : kind;
        if (TypedStep* s = emit_operation(e, n, operands, false, 0))
            s->code = static_cast<uint8_t>(first_code(n->op, operands) + s->operand);
        return;
    }
    }
}

// The program kind of an assignment: the target's, when the value is of
// it (an integer value for an integer target, any number for a DOUBLE, a
// string for a string). An element target's subscripts must be typed.
Kind assignment_kind(const ExprNode* value, const ExprNode* target) {
    if (target->kind == NODE_ARRAY && element_kind(target) == KIND_NONE) return KIND_NONE;
    ValueType t = type_of_name(target->token->name);
    Kind k = kind_of(value);
    // A SINGLE stored into a DOUBLE keeps its value, which the doubles hold;
    // an integer is converted as the store converts it.
    if (t == VT_DOUBLE && (k == KIND_REAL || k == KIND_SINGLE || k == KIND_INTEGER)) return KIND_REAL;
    if (is_integer_type(t) && k == KIND_INTEGER) return KIND_INTEGER;
    if (t == VT_STRING && k == KIND_STRING) return KIND_STRING;
    return KIND_NONE;
}

// A program's last step for its kind: its result, the store into a
// scalar, or the store into an element.
struct LastCodes {
    uint8_t result, store, store_element;
};
LastCodes last_codes(Kind kind) {
    if (kind == KIND_REAL) return {R_RESULT, R_STORE, R_STORE_ELEMENT};
    if (kind == KIND_STRING) return {S_RESULT, S_STORE, S_STORE_ELEMENT};
    return {I_RESULT, I_STORE, I_STORE_ELEMENT};
}

}  // namespace

TypedStep* compile_typed(const ExprNode* tree, const ExprNode* target) {
    if (typed_epoch != expression_epoch()) {
        typed_used = 0;
        typed_epoch = expression_epoch();
    }
    // A lone leaf or element as an expression is read as fast by the
    // general code, with the type of its variable.
    // A SINGLE result is left to the general code too, which gives its type.
    bool lone = is_leaf(tree) || tree->kind == NODE_ARRAY;
    Kind kind = target ? assignment_kind(tree, target) : lone ? KIND_NONE : kind_of(tree);
    if (kind == KIND_NONE || kind == KIND_SINGLE) return nullptr;
    TypedEmitter e{typed_used, 0, false};
    if (TypedStep* find = emit_step(e, T_FIND, 0)) find->generation = data_arena.generation - 1;
    if (kind == KIND_STRING) emit_string(e, tree);
    else emit_value(e, tree, kind, false);
    LastCodes last = last_codes(kind);
    if (!target) {
        emit_step(e, last.result, 0);
    } else if (target->kind == NODE_ARRAY) {
        emit_element(e, target, last.store_element, -1);
    } else if (TypedStep* s = emit_step(e, last.store, -1)) {
        s->token = target->token;
        s->type = type_of_name(target->token->name);
    }
    if (e.failed) return nullptr;
    TypedStep* program = &typed_pool[typed_used];
    program->runner = typed_runner(program, e.used - typed_used);
    typed_used = e.used;
    return program;
}
