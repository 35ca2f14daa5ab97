// The tables of built-in functions and system values, and the argument
// helpers they share. Both tables are sorted by name for binary search.
#include "eval/builtins.h"

#include <cstring>

#include "console/print.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"

namespace {

const Builtin functions[] = {
    {"SPC", function_spc},
    {"TAB", function_tab},
};

void value_erl(Token*&, Value& out) { out = make_integer(error_state.error_line); }
void value_err(Token*&, Value& out) { out = make_integer(error_code()); }

const Builtin system_values[] = {
    {"ERL", value_erl},
    {"ERR", value_err},
};

const Builtin* search(const Builtin* table, size_t count, const char* name) {
    size_t low = 0, high = count;
    while (low < high) {
        size_t mid = (low + high) / 2;
        int c = std::strcmp(table[mid].name, name);
        if (c == 0) return table[mid].function ? &table[mid] : nullptr;
        if (c < 0) low = mid + 1;
        else high = mid;
    }
    return nullptr;
}

}  // namespace

const Builtin* find_function(const char* name) {
    return search(functions, sizeof functions / sizeof functions[0], name);
}

const Builtin* find_system_value(const char* name) {
    return search(system_values, sizeof system_values / sizeof system_values[0], name);
}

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
