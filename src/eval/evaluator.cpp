// The expression evaluator: precedence climbing over the token records.
#include "eval/evaluate.h"

#include <cmath>
#include <cstring>

#include "eval/builtins.h"
#include "eval/data_arena.h"
#include "eval/operators.h"
#include "eval/user_functions.h"
#include "exec/error_state.h"
#include "program/token_notes.h"

void screen_function(Token*& cursor, Value& out);

namespace {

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

int infix_level(uint8_t kind) { return infix_levels.level[kind]; }

// Reads a relation operator at the cursor: '<', '>', '=', "<=", ">=", "<>".
Relation read_relation(Token*& cursor) {
    uint8_t first = cursor->kind;
    cursor++;
    if (first == '<' && cursor->kind == '=') { cursor++; return Relation::LessEqual; }
    if (first == '<' && cursor->kind == '>') { cursor++; return Relation::NotEqual; }
    if (first == '>' && cursor->kind == '=') { cursor++; return Relation::GreaterEqual; }
    if (first == '<') return Relation::Less;
    if (first == '>') return Relation::Greater;
    return Relation::Equal;
}

void read_primary(Token*& cursor, Value& out);
inline bool read_plain_operand(Token*& cursor, Value& out, int level);

// A level above every infix operator: an operand at it stands alone unless
// a power follows.
constexpr int ABOVE_ALL_LEVELS = 1000;

void signed_power(Token*& cursor, Value& out) {
    while (cursor->kind == '+') cursor++;
    if (cursor->kind == '-') {
        cursor++;
        signed_power(cursor, out);
        if (!error_state.error_pending) negate_value(out);
        return;
    }
    if (read_plain_operand(cursor, out, ABOVE_ALL_LEVELS)) return;
    read_primary(cursor, out);
    while (!error_state.error_pending && cursor->kind == '^') {
        cursor++;
        Value exponent;
        signed_power(cursor, exponent);
        if (error_state.error_pending) return;
        out = power_operator(out, exponent);
    }
}

// A variable read: the cached scalar, then the system values, then the
// scalar by name (a missing one reads as zero and is not created).
void read_identifier_value(Token* token, Value& out, Token*& cursor) {
    if (token->cached_var && token->cached_generation == data_arena.generation) {
        out = load_value(token->cached_var->slot, token->cached_var->type);
        return;
    }
    if (const Builtin* b = find_system_value(token->name)) {
        b->function(cursor, out);
        return;
    }
    Descriptor* d = find_scalar_for_token(token);
    if (d) {
        out = load_value(d->slot, d->type);
        return;
    }
    ValueType t = type_of_name(token->name);
    out = t == VT_STRING ? make_string("", 0) : (is_integer_type(t) ? make_integer(0, t) : make_real(0.0, t));
}

bool is_user_function_name(const char* name) {
    return name[0] == 'F' && name[1] == 'N' && name[2] != 0;
}

// What an earlier execution found an identifier before '(' to be: no
// built-in function (an array), or the built-in at NOTE_FUNCTION + its index
// in the function table. Either way the name is not searched again; a token
// keeps its note until the token caches and their notes are dropped.
constexpr uint8_t NOTE_NOT_A_FUNCTION = 16;
constexpr uint8_t NOTE_FUNCTION = 32;

// The built-in function an identifier before '(' names, or null.
const Builtin* function_named_by(const Token* token) {
    size_t count;
    const Builtin* table = builtin_functions(&count);
    uint8_t note = token_note(token);
    if (note >= NOTE_FUNCTION) return &table[note - NOTE_FUNCTION];
    if (note == NOTE_NOT_A_FUNCTION) return nullptr;
    const Builtin* b = find_function(token->name);
    if (!note) {
        size_t index = b ? static_cast<size_t>(b - table) : 0;
        if (!b) set_token_note(token, NOTE_NOT_A_FUNCTION);
        else if (index < 256 - NOTE_FUNCTION) set_token_note(token, static_cast<uint8_t>(NOTE_FUNCTION + index));
    }
    return b;
}

void read_identifier(Token*& cursor, Value& out) {
    Token* token = cursor;
    if (is_user_function_name(token->name)) {
        call_user_function(cursor, out);
        return;
    }
    cursor++;
    if (cursor->kind == '(') {
        if (const Builtin* b = function_named_by(token)) {
            b->function(cursor, out);
            return;
        }
        Descriptor* array = array_for_token(token);
        if (!array) { raise_error("Array not dimensioned"); return; }
        void* slot = array_element(array, cursor);
        if (!error_state.error_pending) out = load_value(slot, array->type);
        return;
    }
    read_identifier_value(token, out, cursor);
}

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
        out = is_integer_type(token->num_type) ? make_integer(token->int_value, static_cast<ValueType>(token->num_type))
                                               : make_real(token->real_value, static_cast<ValueType>(token->num_type));
    } else if (token->kind == TK_IDENT && token->cached_var && token->cached_generation == data_arena.generation &&
               !is_user_function_name(token->name)) {
        out = load_value(token->cached_var->slot, token->cached_var->type);
    } else {
        return false;
    }
    cursor++;
    return true;
}

// A number as a double when the comparison in doubles is exact: not NaN
// (an error), not an INT64 beyond 2^53 (compared exactly elsewhere).
bool exact_double(const Value& v, double* d) {
    if (is_integer_type(v.type)) {
        if (v.type == VT_INT64 && (v.int_value > (1LL << 53) || v.int_value < -(1LL << 53))) return false;
        *d = static_cast<double>(v.int_value);
        return true;
    }
    if (!is_real_type(v.type) || std::isnan(v.real_value)) return false;
    *d = v.real_value;
    return true;
}

// A relation between two numbers decided in place: two integers, or two
// numbers that doubles compare exactly. Anything else is left to
// relation_operator.
bool compare_numbers(Relation relation, Value& out, const Value& right) {
    int c;
    double x, y;
    if (is_integer_type(out.type) && is_integer_type(right.type)) {
        c = out.int_value < right.int_value ? -1 : (out.int_value > right.int_value ? 1 : 0);
    } else if (exact_double(out, &x) && exact_double(right, &y)) {
        c = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        return false;
    }
    out = make_integer(relation_holds(relation, c) ? -1 : 0);
    return true;
}

// The common numeric cases of the infix operators, computed in place: two
// integers (+ - * stay 64-bit unless they overflow), two doubles, and an
// integer with a double. Anything else, and any result that would be an
// error or change type, is left to the general operators.
bool combine_numbers(uint8_t op, Value& out, const Value& right) {
    if (is_integer_type(out.type) && is_integer_type(right.type)) {
        int64_t x = out.int_value, y = right.int_value, r;
        bool overflow;
        switch (op) {
        case '+': overflow = __builtin_add_overflow(x, y, &r); break;
        case '-': overflow = __builtin_sub_overflow(x, y, &r); break;
        case '*': overflow = __builtin_mul_overflow(x, y, &r); break;
        default: return false;
        }
        if (overflow) return false;
        out = make_integer(r);
        return true;
    }
    if (out.type != VT_DOUBLE && right.type != VT_DOUBLE) return false;
    if (!is_numeric_type(out.type) || !is_numeric_type(right.type)) return false;
    double x = value_to_real(out), y = value_to_real(right), r;
    switch (op) {
    case '+': r = x + y; break;
    case '-': r = x - y; break;
    case '*': r = x * y; break;
    case '/': if (y == 0.0) return false; r = x / y; break;
    default: return false;
    }
    if (std::isinf(r) || std::isnan(r)) return false;
    out = make_real(r, VT_DOUBLE);
    return true;
}

void read_primary(Token*& cursor, Value& out) {
    switch (cursor->kind) {
    case TK_NUMBER:
        if (is_integer_type(cursor->num_type)) out = make_integer(cursor->int_value, static_cast<ValueType>(cursor->num_type));
        else out = make_real(cursor->real_value, static_cast<ValueType>(cursor->num_type));
        cursor++;
        return;
    case TK_STRING:
        out = make_string(cursor->str.text, static_cast<uint32_t>(cursor->str.length));
        cursor++;
        return;
    case '(':
        cursor++;
        evaluate(cursor, out, 1);
        if (error_state.error_pending) return;
        if (cursor->kind != ')') { raise_error("Expected )"); return; }
        cursor++;
        return;
    case KW_SCREEN:
        if (cursor[1].kind != '(') { raise_error("Syntax error"); return; }
        cursor++;
        screen_function(cursor, out);
        return;
    case TK_IDENT:
        read_identifier(cursor, out);
        return;
    default:
        raise_error("Syntax error");
        return;
    }
}

}  // namespace

namespace {

// NOT and its operand, which takes in everything above the relations.
void logical_not(Token*& cursor, Value& out) {
    cursor++;
    Value operand;
    evaluate(cursor, operand, 60);
    if (error_state.error_pending) return;
    int64_t v = value_to_integer(operand);
    if (error_state.error_pending) return;
    out = make_integer(~v);
}

}  // namespace

void evaluate(Token*& cursor, Value& out, int min_level) {
    // A cached variable or a literal first is read in place, as
    // signed_power would read it.
    if (!read_plain_operand(cursor, out, ABOVE_ALL_LEVELS)) {
        if (cursor->kind == KW_NOT) logical_not(cursor, out);
        else signed_power(cursor, out);
    }
    while (!error_state.error_pending) {
        uint8_t op = cursor->kind;
        int level = infix_level(op);
        if (level == 0 || level < min_level) return;
        Relation relation = Relation::Equal;
        if (level == 60) relation = read_relation(cursor);
        else cursor++;
        Value right;
        if (!read_plain_operand(cursor, right, level)) evaluate(cursor, right, level + 1);
        if (error_state.error_pending) return;
        if (level == 60) {
            if (!compare_numbers(relation, out, right)) out = relation_operator(relation, out, right);
        }
        else if (level <= 50) out = logical_operator(op, out, right);
        else if (!combine_numbers(op, out, right)) out = arithmetic_operator(op, out, right);
    }
}

bool evaluate_condition(Token*& cursor) {
    Value v;
    evaluate(cursor, v, 1);
    if (error_state.error_pending) return false;
    if (v.type == VT_STRING) { raise_error("Type mismatch"); return false; }
    if (is_integer_type(v.type)) return v.int_value != 0;
    return !(v.real_value == 0.0);
}

int64_t evaluate_integer(Token*& cursor) {
    Value v;
    evaluate(cursor, v, 1);
    if (error_state.error_pending) return 0;
    return value_to_integer(v);
}
