// The argument helpers that built-in functions and statements share.
#include "eval/arguments.h"

#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"

bool expect_open(Token*& cursor) {
    if (cursor->kind != '(') { raise_error("Expected ("); return false; }
    cursor++;
    return true;
}

bool expect_close(Token*& cursor) {
    if (cursor->kind != ')') { raise_error("Expected )"); return false; }
    cursor++;
    return true;
}

bool expect_comma(Token*& cursor) {
    if (cursor->kind != ',') { raise_error("Expected ,"); return false; }
    cursor++;
    return true;
}

bool integer_argument(Token*& cursor, int64_t* out) {
    *out = evaluate_integer(cursor);
    return !error_state.error_pending;
}

bool real_argument(Token*& cursor, double* out) {
    Value v;
    evaluate(cursor, v, 1);
    if (error_state.error_pending) return false;
    *out = value_to_real(v);
    return !error_state.error_pending;
}

bool string_argument(Token*& cursor, Value* out) {
    evaluate(cursor, *out, 1);
    if (error_state.error_pending) return false;
    if (out->type != VT_STRING) { raise_error("Type mismatch"); return false; }
    return true;
}

bool real_form(Token*& cursor, double* x) {
    return expect_open(cursor) && real_argument(cursor, x) && expect_close(cursor);
}

bool numeric_form(Token*& cursor, Value* v) {
    if (!expect_open(cursor)) return false;
    evaluate(cursor, *v, 1);
    if (error_state.error_pending) return false;
    if (v->type == VT_STRING) { raise_error("Type mismatch"); return false; }
    return expect_close(cursor);
}

bool string_form(Token*& cursor, Value* s) {
    return expect_open(cursor) && string_argument(cursor, s) && expect_close(cursor);
}

bool convert_argument(char letter, Value& argument) {
    switch (letter) {
    case 'S':
        if (argument.type != VT_STRING) { raise_error("Type mismatch"); return false; }
        return true;
    case 'N':
        if (argument.type == VT_STRING) { raise_error("Type mismatch"); return false; }
        return true;
    case 'I': argument = make_integer(value_to_integer(argument)); break;
    default: argument = make_real(value_to_real(argument)); break;  // 'R'
    }
    return !error_state.error_pending;
}

bool read_shaped_arguments(Token*& cursor, const char* letters, Value* arguments, int* count) {
    if (!expect_open(cursor)) return false;
    int n = 0;
    for (const char* letter = letters; *letter; letter++, n++) {
        bool optional = *letter >= 'a';
        if (optional && cursor->kind != ',') break;
        if (n > 0 && !expect_comma(cursor)) return false;
        evaluate(cursor, arguments[n], 1);
        if (error_state.error_pending) return false;
        if (!convert_argument(optional ? static_cast<char>(*letter - 'a' + 'A') : *letter, arguments[n])) return false;
    }
    *count = n;
    return expect_close(cursor);
}

void string_result(const void* bytes, uint64_t length, Value& out) {
    Value v;
    if (new_string(static_cast<const char*>(bytes), length, &v)) out = v;
}
