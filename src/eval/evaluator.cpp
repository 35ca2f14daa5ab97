// The expression evaluator: precedence climbing over the token records.
#include "eval/evaluate.h"

#include <cstring>

#include "eval/builtins.h"
#include "eval/data_arena.h"
#include "eval/operators.h"
#include "eval/user_functions.h"
#include "exec/error_state.h"

void screen_function(Token*& cursor, Value& out);

namespace {

// The level of an infix operator token, or 0 when it is none.
int infix_level(uint8_t kind) {
    switch (kind) {
    case KW_IMP: return 10;
    case KW_EQV: return 20;
    case KW_XOR: return 30;
    case KW_OR: return 40;
    case KW_AND: return 50;
    case '=': case '<': case '>': return 60;
    case '+': case '-': return 70;
    case KW_MOD: return 80;
    case '\\': return 90;
    case '*': case '/': return 100;
    default: return 0;
    }
}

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

void signed_power(Token*& cursor, Value& out) {
    while (cursor->kind == '+') cursor++;
    if (cursor->kind == '-') {
        cursor++;
        signed_power(cursor, out);
        if (!error_state.error_pending) negate_value(out);
        return;
    }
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

void read_identifier(Token*& cursor, Value& out) {
    Token* token = cursor;
    if (is_user_function_name(token->name)) {
        call_user_function(cursor, out);
        return;
    }
    cursor++;
    if (cursor->kind == '(') {
        if (const Builtin* b = find_function(token->name)) {
            b->function(cursor, out);
            return;
        }
        Descriptor* array = find_variable(token->name, true);
        if (!array) { raise_error("Array not dimensioned"); return; }
        void* slot = array_element(array, cursor);
        if (!error_state.error_pending) out = load_value(slot, array->type);
        return;
    }
    read_identifier_value(token, out, cursor);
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

void evaluate(Token*& cursor, Value& out, int min_level) {
    if (cursor->kind == KW_NOT) {
        cursor++;
        Value operand;
        evaluate(cursor, operand, 60);
        if (error_state.error_pending) return;
        int64_t v = value_to_integer(operand);
        if (error_state.error_pending) return;
        out = make_integer(~v);
    } else {
        signed_power(cursor, out);
    }
    while (!error_state.error_pending) {
        uint8_t op = cursor->kind;
        int level = infix_level(op);
        if (level == 0 || level < min_level) return;
        Relation relation = Relation::Equal;
        if (level == 60) relation = read_relation(cursor);
        else cursor++;
        Value right;
        evaluate(cursor, right, level + 1);
        if (error_state.error_pending) return;
        if (level == 60) out = relation_operator(relation, out, right);
        else if (level <= 50) out = logical_operator(op, out, right);
        else out = arithmetic_operator(op, out, right);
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
