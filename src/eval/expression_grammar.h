// The pieces of the expression grammar that the token walker and the
// expression compiler share, so that both read a line the same way.
#pragma once
#include <cstdint>

#include "eval/builtins.h"
#include "eval/compiled_expression.h"
#include "eval/data_arena.h"
#include "eval/operators.h"
#include "eval/value.h"
#include "program/token.h"

// The binding levels of the infix operators, loosest first. An expression
// read at a level takes in every operator of that level or tighter; NOT's
// operand is read at LEVEL_RELATION, so NOT A = B is NOT (A = B).
enum GrammarLevel : uint8_t {
    LEVEL_NONE = 0,  // not an infix operator
    LEVEL_EXPRESSION = 1,  // a whole expression: every operator
    LEVEL_IMP = 10,
    LEVEL_EQV = 20,
    LEVEL_XOR = 30,
    LEVEL_OR = 40,
    LEVEL_AND = 50,  // the last of the logical operators
    LEVEL_RELATION = 60,
    LEVEL_ADD = 70,
    LEVEL_MOD = 80,
    LEVEL_INTEGER_DIVIDE = 90,
    LEVEL_MULTIPLY = 100,
};
// A level above every infix operator: an operand at it stands alone unless
// a power follows.
constexpr int ABOVE_ALL_LEVELS = 1000;

// The level of each infix operator token, 0 for every other kind: a fixed
// table, since the level is looked up after every operand.
struct InfixLevels {
    uint8_t level[256];
    constexpr InfixLevels() : level{} {
        level[KW_IMP] = LEVEL_IMP;
        level[KW_EQV] = LEVEL_EQV;
        level[KW_XOR] = LEVEL_XOR;
        level[KW_OR] = LEVEL_OR;
        level[KW_AND] = LEVEL_AND;
        level[uint8_t('=')] = level[uint8_t('<')] = level[uint8_t('>')] = LEVEL_RELATION;
        level[uint8_t('+')] = level[uint8_t('-')] = LEVEL_ADD;
        level[KW_MOD] = LEVEL_MOD;
        level[uint8_t('\\')] = LEVEL_INTEGER_DIVIDE;
        level[uint8_t('*')] = level[uint8_t('/')] = LEVEL_MULTIPLY;
    }
};
constexpr InfixLevels infix_levels;

inline int infix_level(uint8_t kind) { return infix_levels.level[kind]; }

// Reads a relation operator at the cursor: '<', '>', '=', "<=", ">=", "<>".
inline Relation read_relation(Token*& cursor) {
    uint8_t first = cursor->kind;
    cursor++;
    if (first == '<' && cursor->kind == '=') { cursor++; return Relation::LessEqual; }
    if (first == '<' && cursor->kind == '>') { cursor++; return Relation::NotEqual; }
    if (first == '>' && cursor->kind == '=') { cursor++; return Relation::GreaterEqual; }
    if (first == '<') return Relation::Less;
    if (first == '>') return Relation::Greater;
    return Relation::Equal;
}

// The value of a number literal's token.
inline Value literal_value(const Token* token) {
    ValueType type = static_cast<ValueType>(token->num_type);
    return is_integer_type(type) ? make_integer(token->int_value, type) : make_real(token->real_value, type);
}

inline bool is_user_function_name(const char* name) {
    return name[0] == 'F' && name[1] == 'N' && name[2] != 0;
}

// The built-in function an identifier before '(' names, or null (an array).
const Builtin* function_named_by(const Token* token);
// A primary as the token walker reads it: a literal, a parenthesised
// expression, a variable, an array element or a function call.
void read_primary(Token*& cursor, Value& out);
// A variable read by name when its token has no cached descriptor: a system
// value, a scalar, or zero for a scalar never assigned. The cursor stands
// after the name.
void read_identifier_value(Token* token, Value& out, Token*& cursor);
// The token walker itself: evaluate without the compiled form.
void walk_expression(Token*& cursor, Value& out, int min_level);

// A cached scalar variable or a number literal, read without the general
// path when nothing after it binds tighter than level (so evaluating it at
// level + 1 would stop right after it). Returns false when it does not
// apply; nothing has been read then.
[[gnu::always_inline]] inline bool read_plain_operand(Token*& cursor, Value& out, int level) {
    Token* token = cursor;
    if (token->kind != TK_NUMBER && token->kind != TK_IDENT) return false;
    uint8_t next = token[1].kind;
    if (next == '^' || next == '(' || infix_level(next) > level) return false;
    if (token->kind == TK_NUMBER) {
        out = literal_value(token);
    } else if (token->kind == TK_IDENT && token->cached_var && token->cached_generation == data_arena.generation &&
               !is_user_function_name(token->name)) {
        out = load_value(token->cached_var->slot, token->cached_var->type);
    } else {
        return false;
    }
    cursor++;
    return true;
}

// evaluate at level 1, inline for the hottest callers. A lone literal or
// cached variable, the commonest expression, costs no lookup.
[[gnu::always_inline]] inline void evaluate_inline(Token*& cursor, Value& out) {
    if (read_plain_operand(cursor, out, LEVEL_NONE)) return;
    if (const CompiledExpression* compiled = compiled_expression(cursor)) {
        run_compiled(compiled, out);
        cursor += compiled->length;
        return;
    }
    walk_expression(cursor, out, LEVEL_EXPRESSION);
}
