// Compiles an expression of a cached line: first into a tree, following
// the token walker's grammar (evaluator.cpp) rule for rule, then into stack
// code, operands before their operator, as the walker evaluates them. The
// code is kept per first token. A rule the compiler cannot follow whole
// makes the expression the walker's for good.
#include <cstring>

#include "eval/compiled_expression.h"
#include "eval/expression_grammar.h"
#include "eval/expression_tree.h"
#include "eval/functions.h"
#include "eval/fast_paths.h"
#include "program/token_notes.h"

namespace {

// The tree of one expression lives only while it is compiled. A line has
// at most MAX_TOKENS tokens, each making a node or two; a tree that does not
// fit is left to the walker.
constexpr uint32_t NODE_POOL_SIZE = 4 * MAX_TOKENS;
ExprNode node_pool[NODE_POOL_SIZE];
uint32_t nodes_used;

constexpr uint32_t CODE_POOL_SIZE = 65536;
constexpr uint32_t EXPRESSION_POOL_SIZE = 8192;
Instruction code_pool[CODE_POOL_SIZE];
CompiledExpression expression_pool[EXPRESSION_POOL_SIZE];
uint32_t code_used, expressions_used;
uint32_t pools_epoch;
// Code room below which the pools start over before the next compile; an
// expression that needs still more is left to the walker.
constexpr uint32_t LARGEST_CODE = NODE_POOL_SIZE;

// A compile in progress. failed is set by any rule that cannot follow the
// tokens, or when the pool runs out.
struct Compiler {
    Token* cursor;
    bool failed;
};

ExprNode* new_node(Compiler& c, uint8_t kind, Token* token) {
    if (nodes_used == NODE_POOL_SIZE) { c.failed = true; return nullptr; }
    ExprNode* n = &node_pool[nodes_used++];
    std::memset(n, 0, sizeof *n);
    n->kind = kind;
    n->token = token;
    return n;
}

ExprNode* binary_node(Compiler& c, uint8_t kind, uint8_t op, const ExprNode* left, const ExprNode* right) {
    ExprNode* n = new_node(c, kind, nullptr);
    if (!n) return nullptr;
    n->op = op;
    n->left = left;
    n->right = right;
    return n;
}

const ExprNode* compile_expression(Compiler& c, int min_level);

// Steps over a parenthesised list from its '(' to just after its ')'.
bool skip_parentheses(Compiler& c) {
    int depth = 0;
    do {
        if (c.cursor->kind == TK_END) return false;
        if (c.cursor->kind == '(') depth++;
        else if (c.cursor->kind == ')') depth--;
        c.cursor++;
    } while (depth > 0);
    return true;
}

// A primary the walker reads itself: from start, with its parenthesised
// arguments when parentheses follow.
const ExprNode* primary_left_to_walker(Compiler& c, Token* start) {
    if (c.cursor->kind == '(' && !skip_parentheses(c)) { c.failed = true; return nullptr; }
    return new_node(c, NODE_PRIMARY, start);
}

// A built-in function reading its own parenthesised arguments from open,
// which a failed attempt at compiling them goes back to.
const ExprNode* function_reading_own_arguments(Compiler& c, Token* open, BuiltinFunction function) {
    c.failed = false;
    c.cursor = open;
    if (!skip_parentheses(c)) { c.failed = true; return nullptr; }
    ExprNode* n = new_node(c, NODE_FUNCTION, open);
    if (n) n->function = function;
    return n;
}

// A function of one number: name '(' expression ')'. Anything else in the
// parentheses is left to the function, which reports it.
const ExprNode* real_function_call(Compiler& c, Token* name, const Builtin* b) {
    Token* open = c.cursor;
    c.cursor++;
    const ExprNode* argument = compile_expression(c, LEVEL_EXPRESSION);
    if (c.failed || c.cursor->kind != ')') return function_reading_own_arguments(c, open, b->function);
    c.cursor++;
    ExprNode* n = new_node(c, NODE_REAL_FUNCTION, name);
    if (n) {
        n->left = argument;
        n->real_function = b->real;
    }
    return n;
}

// An array element: name '(' subscript {',' subscript} ')'.
const ExprNode* array_element_node(Compiler& c, Token* name) {
    ExprNode* array = new_node(c, NODE_ARRAY, name);
    if (!array) return nullptr;
    ExprNode** link = const_cast<ExprNode**>(&array->left);
    c.cursor++;
    for (;;) {
        const ExprNode* subscript = compile_expression(c, LEVEL_EXPRESSION);
        ExprNode* s = c.failed ? nullptr : new_node(c, NODE_SUBSCRIPT, nullptr);
        if (!s) { c.failed = true; return nullptr; }
        s->left = subscript;
        *link = s;
        link = const_cast<ExprNode**>(&s->right);
        if (c.cursor->kind == ',') { c.cursor++; continue; }
        if (c.cursor->kind != ')') { c.failed = true; return nullptr; }
        c.cursor++;
        return array;
    }
}

// A call's arguments from the cursor on, after its '(': one per letter at
// most, each a NODE_ARGUMENT whose op is its letter in upper case; a
// lower-case letter is one that may be left out. Their count goes to
// *count; the cursor is left where they end.
const ExprNode* call_arguments(Compiler& c, const char* letters, uint8_t* count) {
    const ExprNode* first = nullptr;
    const ExprNode** link = &first;
    *count = 0;
    for (const char* letter = letters; *letter && !c.failed; letter++, ++*count) {
        bool optional = *letter >= 'a';
        if (optional && c.cursor->kind != ',') break;
        if (*count > 0) {
            if (c.cursor->kind != ',') break;
            c.cursor++;
        }
        const ExprNode* argument = compile_expression(c, LEVEL_EXPRESSION);
        ExprNode* a = c.failed ? nullptr : new_node(c, NODE_ARGUMENT, nullptr);
        if (!a) break;
        a->left = argument;
        a->op = static_cast<uint8_t>(optional ? *letter - 'a' + 'A' : *letter);
        *link = a;
        link = &a->right;
    }
    return first;
}

// A call of a function with an argument shape, when its tokens follow the
// shape; else the function reads them itself and reports what is amiss.
// INSTR reads its own arguments too (its first one may be the string or the
// start), and its call keeps their trees (two or three, letters "AAa") for
// the typed compiler, beside the function.
const ExprNode* call_with_arguments(Compiler& c, Token* open, const Builtin* b, const char* letters) {
    bool shaped = b->shape != nullptr;
    ExprNode* call = new_node(c, shaped ? NODE_SHAPED_CALL : NODE_FUNCTION, open);
    if (!call) return nullptr;
    if (shaped) call->shape = b->shape;
    else call->function = b->function;
    c.cursor++;
    uint8_t count;
    call->left = call_arguments(c, letters, &count);
    if (c.failed || c.cursor->kind != ')' || count < std::strspn(letters, "SIRNA"))
        return function_reading_own_arguments(c, open, b->function);
    c.cursor++;
    call->op = count;
    return call;
}

const ExprNode* identifier_node(Compiler& c) {
    Token* name = c.cursor++;
    if (is_user_function_name(name->name)) return primary_left_to_walker(c, name);
    if (c.cursor->kind != '(') return new_node(c, NODE_VARIABLE, name);
    const Builtin* b = function_named_by(name);
    if (!b) return array_element_node(c, name);
    if (b->real) return real_function_call(c, name, b);
    if (b->shape) return call_with_arguments(c, c.cursor, b, b->shape->letters);
    if (b->function == function_instr) return call_with_arguments(c, c.cursor, b, "AAa");
    return function_reading_own_arguments(c, c.cursor, b->function);
}

const ExprNode* constant_node(Compiler& c, const Value& v) {
    ExprNode* n = new_node(c, NODE_CONSTANT, c.cursor);
    if (n) n->constant = v;
    c.cursor++;
    return n;
}

const ExprNode* compile_primary(Compiler& c) {
    Token* t = c.cursor;
    switch (t->kind) {
    case TK_NUMBER:
        return constant_node(c, literal_value(t));
    case TK_STRING:
        return constant_node(c, make_string(t->str.text, static_cast<uint32_t>(t->str.length)));
    case '(': {
        c.cursor++;
        const ExprNode* inner = compile_expression(c, LEVEL_EXPRESSION);
        if (c.failed || c.cursor->kind != ')') { c.failed = true; return nullptr; }
        c.cursor++;
        return inner;
    }
    case KW_SCREEN:
    case KW_PLAY:
        c.cursor++;
        if (c.cursor->kind != '(') { c.failed = true; return nullptr; }
        return primary_left_to_walker(c, t);
    case TK_IDENT:
        return identifier_node(c);
    default:
        c.failed = true;
        return nullptr;
    }
}

// Signs, a primary, and powers: a power's exponent is itself signed and
// takes the powers after it, as the walker reads them.
const ExprNode* compile_signed_power(Compiler& c) {
    while (c.cursor->kind == '+') c.cursor++;
    if (c.cursor->kind == '-') {
        c.cursor++;
        const ExprNode* operand = compile_signed_power(c);
        return c.failed ? nullptr : binary_node(c, NODE_NEGATE, 0, operand, nullptr);
    }
    const ExprNode* base = compile_primary(c);
    while (!c.failed && c.cursor->kind == '^') {
        c.cursor++;
        const ExprNode* exponent = compile_signed_power(c);
        if (c.failed) return nullptr;
        base = binary_node(c, NODE_POWER, 0, base, exponent);
    }
    return c.failed ? nullptr : base;
}

const ExprNode* compile_expression(Compiler& c, int min_level) {
    const ExprNode* left;
    if (c.cursor->kind == KW_NOT) {
        c.cursor++;
        const ExprNode* operand = compile_expression(c, LEVEL_RELATION);
        left = c.failed ? nullptr : binary_node(c, NODE_NOT, 0, operand, nullptr);
    } else {
        left = compile_signed_power(c);
    }
    while (!c.failed) {
        uint8_t op = c.cursor->kind;
        int level = infix_level(op);
        if (level == LEVEL_NONE || level < min_level) return left;
        if (level == LEVEL_RELATION) op = static_cast<uint8_t>(read_relation(c.cursor));
        else c.cursor++;
        const ExprNode* right = compile_expression(c, level + 1);
        if (c.failed) return nullptr;
        uint8_t kind = level == LEVEL_RELATION ? NODE_RELATION : level <= LEVEL_AND ? NODE_LOGICAL : NODE_ARITHMETIC;
        left = binary_node(c, kind, op, left, right);
    }
    return nullptr;
}

// The stack code of a tree, appended to the code pool.
struct Emitter {
    uint32_t used;
    int depth, deepest;
    bool failed;
};

Instruction* emit(Emitter& e, uint8_t code, int stack_change) {
    if (e.used == CODE_POOL_SIZE) { e.failed = true; return nullptr; }
    Instruction* i = &code_pool[e.used++];
    std::memset(static_cast<void*>(i), 0, sizeof *i);
    i->code = code;
    e.depth += stack_change;
    if (e.depth > e.deepest) e.deepest = e.depth;
    return i;
}

bool is_leaf(const ExprNode* n) { return n->kind == NODE_CONSTANT || n->kind == NODE_VARIABLE; }

// A literal or variable given in the instruction itself.
void set_leaf_operand(Instruction* i, const ExprNode* leaf) {
    i->right = leaf->kind == NODE_CONSTANT ? RIGHT_CONSTANT : RIGHT_VARIABLE;
    i->token = leaf->token;
    i->constant = leaf->constant;
}

void emit_tree(Emitter& e, const ExprNode* n);

// A binary operation. The right operand of an arithmetic operator or a
// relation, when a literal or a variable, goes into the instruction.
void emit_binary(Emitter& e, const ExprNode* n, uint8_t code) {
    emit_tree(e, n->left);
    bool fused = n->kind != NODE_LOGICAL && n->kind != NODE_POWER && is_leaf(n->right);
    if (!fused) emit_tree(e, n->right);
    Instruction* i = emit(e, code, fused ? 0 : -1);
    if (!i) return;
    i->op = n->op;
    if (fused) set_leaf_operand(i, n->right);
}

uint8_t arithmetic_code(uint8_t op) {
    switch (op) {
    case '+': return OP_ADD;
    case '-': return OP_SUBTRACT;
    case '*': return OP_MULTIPLY;
    case '/': return OP_DIVIDE;
    case '\\': return OP_INTEGER_DIVIDE;
    default: return OP_MOD;
    }
}

// An element whose subscripts are all literals or variables is one
// instruction and its operands.
bool emit_simple_element(Emitter& e, const ExprNode* n, bool address) {
    uint8_t count = 0;
    for (const ExprNode* s = n->left; s; s = s->right, count++)
        if (!is_leaf(s->left)) return false;
    if (Instruction* i = emit(e, address ? OP_SIMPLE_ADDRESS : OP_SIMPLE_ELEMENT, 1)) {
        i->token = n->token;
        i->op = count;
    }
    for (const ExprNode* s = n->left; s; s = s->right) {
        Instruction* i = emit(e, OP_OPERAND, 0);
        if (!i) return true;
        set_leaf_operand(i, s->left);
    }
    return true;
}

void emit_array(Emitter& e, const ExprNode* n, uint8_t last = OP_ELEMENT) {
    if (emit_simple_element(e, n, last == OP_ADDRESS)) return;
    if (Instruction* i = emit(e, OP_ARRAY, 2)) i->token = n->token;
    uint8_t count = 0;
    for (const ExprNode* s = n->left; s; s = s->right) {
        emit_tree(e, s->left);
        if (Instruction* i = emit(e, OP_SUBSCRIPT, -1)) i->op = count;
        count++;
    }
    if (Instruction* i = emit(e, last, -1)) i->op = count;
}

void emit_tree(Emitter& e, const ExprNode* n) {
    Instruction* i;
    switch (n->kind) {
    case NODE_CONSTANT:
        if ((i = emit(e, OP_CONSTANT, 1))) i->constant = n->constant;
        return;
    case NODE_VARIABLE:
        if ((i = emit(e, OP_VARIABLE, 1))) i->token = n->token;
        return;
    case NODE_PRIMARY:
        if ((i = emit(e, OP_PRIMARY, 1))) i->token = n->token;
        return;
    case NODE_FUNCTION:
        if ((i = emit(e, OP_FUNCTION, 1))) {
            i->token = n->token;
            i->function = n->function;
        }
        return;
    case NODE_ARRAY: emit_array(e, n); return;
    case NODE_SHAPED_CALL:
        for (const ExprNode* a = n->left; a; a = a->right) {
            emit_tree(e, a->left);
            if ((i = emit(e, OP_CONVERT, 0))) i->op = a->op;
        }
        if ((i = emit(e, OP_CALL, 1 - n->op))) {
            i->op = n->op;
            i->values = n->shape->values;
        }
        return;
    case NODE_ARITHMETIC: emit_binary(e, n, arithmetic_code(n->op)); return;
    case NODE_RELATION: emit_binary(e, n, OP_RELATION); return;
    case NODE_LOGICAL: emit_binary(e, n, OP_LOGICAL); return;
    case NODE_POWER: emit_binary(e, n, OP_POWER); return;
    case NODE_REAL_FUNCTION:
        emit_tree(e, n->left);
        if ((i = emit(e, OP_REAL_FUNCTION, 0))) i->real_function = n->real_function;
        return;
    case NODE_NEGATE:
        emit_tree(e, n->left);
        emit(e, OP_NEGATE, 0);
        return;
    default:  // NODE_NOT
        emit_tree(e, n->left);
        emit(e, OP_NOT, 0);
        return;
    }
}

// Compiles the expression at start, or with assignment the assignment to
// the variable or array element named there; null when the tokens are left
// to the walker and the statement.
const CompiledExpression* compile(Token* start, bool assignment) {
    if (expressions_used == EXPRESSION_POOL_SIZE) return nullptr;
    nodes_used = 0;
    Compiler c{start, false};
    bool element = assignment && start[1].kind == '(';
    const ExprNode* root = !assignment ? compile_expression(c, LEVEL_EXPRESSION)
                           : element   ? array_element_node(c, c.cursor++)
                                       : new_node(c, NODE_VARIABLE, c.cursor++);
    const ExprNode* value = nullptr;
    if (assignment && !c.failed) {
        if (c.cursor++->kind != '=') return nullptr;
        value = compile_expression(c, LEVEL_EXPRESSION);
    }
    if (c.failed || !root) return nullptr;
    Emitter e{code_used, 0, 0, false};
    if (assignment) {
        if (element) emit_array(e, root, OP_ADDRESS);
        else if (Instruction* i = emit(e, OP_SCALAR_ADDRESS, 1)) i->token = start;
        emit_tree(e, value);
        emit(e, OP_STORE, -2);
    } else {
        emit_tree(e, root);
        emit(e, OP_END, 0);
    }
    if (e.failed || e.deepest > EXPRESSION_STACK) return nullptr;
    TypedStep* typed = assignment ? compile_typed(value, root) : compile_typed(root, nullptr);
    expression_pool[expressions_used] = {&code_pool[code_used], static_cast<uint32_t>(c.cursor - start), typed, 0};
    code_used = e.used;
    return &expression_pool[expressions_used++];
}

}  // namespace

ExpressionLink expression_links[TOKEN_SLOTS];
uint32_t expression_pool_restarts;
uint32_t compiled_expressions_running;

ExpressionLink assignment_links[TOKEN_SLOTS];

namespace {

const CompiledExpression* compile_at(Token* start, ExpressionLink& link, bool assignment) {
    bool full = expressions_used == EXPRESSION_POOL_SIZE || code_used + LARGEST_CODE > CODE_POOL_SIZE;
    if (full && !compiled_expressions_running) expression_pool_restarts++;
    uint32_t epoch = expression_epoch();
    if (pools_epoch != epoch) {
        code_used = expressions_used = 0;
        pools_epoch = epoch;
    }
    link.epoch = epoch;
    link.compiled = fast_paths_on ? compile(start, assignment) : nullptr;
    return link.compiled;
}

}  // namespace

const CompiledExpression* compile_expression_at(Token* start, ExpressionLink& link) {
    return compile_at(start, link, false);
}

const CompiledExpression* compiled_assignment(Token* name) {
    int64_t slot = token_slot(name);
    if (slot < 0) return nullptr;
    ExpressionLink& link = assignment_links[slot];
    if (link.epoch == expression_epoch()) return link.compiled;
    return compile_at(name, link, true);
}
