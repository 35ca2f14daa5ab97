// Compiles an expression of a cached line into nodes, following the token
// walker's grammar (evaluator.cpp) rule for rule, and keeps the result per
// first token. A rule the compiler cannot follow whole makes the expression
// the walker's for good.
#include <cstring>

#include "eval/compiled_expression.h"
#include "eval/expression_grammar.h"
#include "program/token_notes.h"

namespace {

constexpr uint32_t NODE_POOL_SIZE = 32768;
constexpr uint32_t EXPRESSION_POOL_SIZE = 8192;

ExprNode node_pool[NODE_POOL_SIZE];
CompiledExpression expression_pool[EXPRESSION_POOL_SIZE];
uint32_t nodes_used, expressions_used;
uint32_t pools_epoch;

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
const ExprNode* walker_primary(Compiler& c, Token* start) {
    if (c.cursor->kind == '(' && !skip_parentheses(c)) { c.failed = true; return nullptr; }
    return new_node(c, NODE_PRIMARY, start);
}

// A function of one number: name '(' expression ')'. Anything else in the
// parentheses stays with the walker, which reports it.
const ExprNode* real_function_call(Compiler& c, Token* name, RealFunction function) {
    Token* open = c.cursor;
    c.cursor++;
    const ExprNode* argument = compile_expression(c, 1);
    if (!c.failed && c.cursor->kind == ')') {
        c.cursor++;
        ExprNode* n = new_node(c, NODE_REAL_FUNCTION, name);
        if (n) {
            n->left = argument;
            n->real_function = function;
        }
        return n;
    }
    if (nodes_used == NODE_POOL_SIZE) return nullptr;
    c.failed = false;
    c.cursor = open;
    return walker_primary(c, name);
}

// An array element: name '(' subscript {',' subscript} ')'.
const ExprNode* array_element_node(Compiler& c, Token* name) {
    ExprNode* array = new_node(c, NODE_ARRAY, name);
    ExprNode** link = array ? const_cast<ExprNode**>(&array->left) : nullptr;
    c.cursor++;
    for (;;) {
        const ExprNode* subscript = compile_expression(c, 1);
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

const ExprNode* identifier_node(Compiler& c) {
    Token* name = c.cursor++;
    if (is_user_function_name(name->name)) return walker_primary(c, name);
    if (c.cursor->kind != '(') return new_node(c, NODE_VARIABLE, name);
    const Builtin* b = function_named_by(name);
    if (!b) return array_element_node(c, name);
    if (b->real) return real_function_call(c, name, b->real);
    return walker_primary(c, name);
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
        return constant_node(c, is_integer_type(t->num_type)
                                    ? make_integer(t->int_value, static_cast<ValueType>(t->num_type))
                                    : make_real(t->real_value, static_cast<ValueType>(t->num_type)));
    case TK_STRING:
        return constant_node(c, make_string(t->str.text, static_cast<uint32_t>(t->str.length)));
    case '(': {
        c.cursor++;
        const ExprNode* inner = compile_expression(c, 1);
        if (c.failed || c.cursor->kind != ')') { c.failed = true; return nullptr; }
        c.cursor++;
        return inner;
    }
    case KW_SCREEN:
        c.cursor++;
        if (c.cursor->kind != '(') { c.failed = true; return nullptr; }
        return walker_primary(c, t);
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
        const ExprNode* operand = compile_expression(c, 60);
        left = c.failed ? nullptr : binary_node(c, NODE_NOT, 0, operand, nullptr);
    } else {
        left = compile_signed_power(c);
    }
    while (!c.failed) {
        uint8_t op = c.cursor->kind;
        int level = infix_level(op);
        if (level == 0 || level < min_level) return left;
        if (level == 60) op = static_cast<uint8_t>(read_relation(c.cursor));
        else c.cursor++;
        const ExprNode* right = compile_expression(c, level + 1);
        if (c.failed) return nullptr;
        uint8_t kind = level == 60 ? NODE_RELATION : level <= 50 ? NODE_LOGICAL : NODE_ARITHMETIC;
        left = binary_node(c, kind, op, left, right);
    }
    return nullptr;
}

// Compiles the expression at start; null when the walker keeps it.
const CompiledExpression* compile(Token* start) {
    if (expressions_used == EXPRESSION_POOL_SIZE) return nullptr;
    uint32_t nodes_before = nodes_used;
    Compiler c{start, false};
    const ExprNode* root = compile_expression(c, 1);
    if (c.failed || !root) {
        nodes_used = nodes_before;
        return nullptr;
    }
    expression_pool[expressions_used] = {root, static_cast<uint32_t>(c.cursor - start)};
    return &expression_pool[expressions_used++];
}

}  // namespace

ExpressionLink expression_links[TOKEN_SLOTS];

const CompiledExpression* compile_expression_at(Token* start, ExpressionLink& link) {
    uint32_t epoch = token_cache_epoch();
    if (pools_epoch != epoch) {
        nodes_used = expressions_used = 0;
        pools_epoch = epoch;
    }
    link.epoch = epoch;
    link.compiled = compile(start);
    return link.compiled;
}
