// The expression evaluator: precedence climbing over the token records.
// An expression of a cached line is compiled into nodes on its first
// evaluation (see compiled_expression.h); this token walker reads the rest,
// and the compiler follows its grammar step for step.
#include "eval/evaluate.h"

#include <cmath>
#include <cstring>

#include "console/text_regions.h"
#include "eval/builtins.h"
#include "eval/compiled_expression.h"
#include "eval/data_arena.h"
#include "eval/expression_grammar.h"
#include "eval/fast_operators.h"
#include "eval/user_functions.h"
#include "exec/error_state.h"
#include "program/token_notes.h"
#include "sound/sound_statements.h"

namespace {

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

}  // namespace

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
    cache_absent_scalar(token, t);
}

// The built-in function an identifier before '(' names, or null. What an
// earlier execution found is kept in the token's note (an array, or the
// built-in at NOTE_FUNCTION + its index in the function table), so the name
// is not searched again until the token caches and their notes are dropped.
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

void read_primary(Token*& cursor, Value& out) {
    switch (cursor->kind) {
    case TK_NUMBER:
        out = literal_value(cursor);
        cursor++;
        return;
    case TK_STRING:
        out = make_string(cursor->str.text, static_cast<uint32_t>(cursor->str.length));
        cursor++;
        return;
    case '(':
        cursor++;
        evaluate(cursor, out, LEVEL_EXPRESSION);
        if (error_state.error_pending) return;
        if (cursor->kind != ')') { raise_error("Expected )"); return; }
        cursor++;
        return;
    case KW_SCREEN:
        if (cursor[1].kind != '(') { raise_error("Syntax error"); return; }
        cursor++;
        screen_function(cursor, out);
        return;
    case KW_PLAY:
        if (cursor[1].kind != '(') { raise_error("Syntax error"); return; }
        cursor++;
        play_function(cursor, out);
        return;
    case TK_IDENT:
        read_identifier(cursor, out);
        return;
    default:
        raise_error("Syntax error");
        return;
    }
}


namespace {

// NOT and its operand, which takes in everything above the relations.
void logical_not(Token*& cursor, Value& out) {
    cursor++;
    Value operand;
    evaluate(cursor, operand, LEVEL_RELATION);
    if (error_state.error_pending) return;
    int64_t v = value_to_integer(operand);
    if (error_state.error_pending) return;
    out = make_integer(~v);
}

}  // namespace

void evaluate(Token*& cursor, Value& out, int min_level) {
    if (min_level == LEVEL_EXPRESSION) evaluate_inline(cursor, out);
    else if (!read_plain_operand(cursor, out, LEVEL_NONE)) walk_expression(cursor, out, min_level);
}

void walk_expression(Token*& cursor, Value& out, int min_level) {
    // A cached variable or a literal first is read in place, as
    // signed_power would read it.
    if (!read_plain_operand(cursor, out, ABOVE_ALL_LEVELS)) {
        if (cursor->kind == KW_NOT) logical_not(cursor, out);
        else signed_power(cursor, out);
    }
    while (!error_state.error_pending) {
        uint8_t op = cursor->kind;
        int level = infix_level(op);
        if (level == LEVEL_NONE || level < min_level) return;
        Relation relation = Relation::Equal;
        if (level == LEVEL_RELATION) relation = read_relation(cursor);
        else cursor++;
        Value right;
        if (!read_plain_operand(cursor, right, level)) walk_expression(cursor, right, level + 1);
        if (error_state.error_pending) return;
        if (level == LEVEL_RELATION) {
            if (!compare_numbers(relation, out, right)) out = relation_operator(relation, out, right);
        }
        else if (level <= LEVEL_AND) out = logical_operator(op, out, right);
        else if (!combine_numbers(op, out, right)) out = arithmetic_operator(op, out, right);
    }
}

bool evaluate_condition(Token*& cursor) {
    Value v;
    evaluate(cursor, v, LEVEL_EXPRESSION);
    if (error_state.error_pending) return false;
    return condition_holds(v);
}

bool condition_holds(const Value& v) {
    if (v.type == VT_STRING) { raise_error("Type mismatch"); return false; }
    return number_holds(v);
}

int64_t evaluate_integer(Token*& cursor) {
    Value v;
    evaluate(cursor, v, LEVEL_EXPRESSION);
    if (error_state.error_pending) return 0;
    return value_to_integer(v);
}
