// The pieces of the expression grammar that the token walker and the
// expression compiler share, so that both read a line the same way.
#pragma once
#include <cstdint>

#include "eval/builtins.h"
#include "eval/operators.h"
#include "eval/value.h"
#include "program/token.h"

// The level of each infix operator token, 0 for every other kind: a fixed
// table, since the level is looked up after every operand.
struct InfixLevels {
    uint8_t level[256];
    constexpr InfixLevels() : level{} {
        level[KW_IMP] = 10;
        level[KW_EQV] = 20;
        level[KW_XOR] = 30;
        level[KW_OR] = 40;
        level[KW_AND] = 50;
        level[uint8_t('=')] = level[uint8_t('<')] = level[uint8_t('>')] = 60;
        level[uint8_t('+')] = level[uint8_t('-')] = 70;
        level[KW_MOD] = 80;
        level[uint8_t('\\')] = 90;
        level[uint8_t('*')] = level[uint8_t('/')] = 100;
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
