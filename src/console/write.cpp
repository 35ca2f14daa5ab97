// WRITE: values separated by commas, strings in double quotes, no spaces.
#include <cmath>
#include <cstdint>
#include "console/output.h"
#include "console/print.h"
#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "exec/error_state.h"
#include "files/channels.h"

// Strings are quoted as they are: quotes inside are neither doubled nor escaped.
static void write_value(const Value& v) {
    char text[32];
    int length = 0;
    if (v.type == VT_STRING) {
        out_char('"');
        out_bytes(v.text, v.length);
        out_char('"');
        return;
    }
    if (is_integer_type(v.type)) {
        if (v.int_value < 0) out_char('-');
        uint64_t magnitude = v.int_value < 0 ? 0 - uint64_t(v.int_value) : uint64_t(v.int_value);
        length = integer_text(magnitude, text);
    } else {
        if (v.real_value < 0) out_char('-');
        bool single = v.type == VT_SINGLE;
        length = number_text(std::fabs(v.real_value), single ? 7 : 15, single ? 'E' : 'D', text);
    }
    out_bytes(text, uint32_t(length));
}

static void write_values(Token*& cursor) {
    bool first = true;
    for (;;) {
        if (is_statement_end(cursor)) { out_newline(); return; }
        if (cursor->kind == ';' || cursor->kind == ',') { ++cursor; continue; }
        Value v;
        evaluate(cursor, v, 1);
        if (error_state.error_pending) return;
        if (!first) out_char(',');
        first = false;
        write_value(v);
        if (error_state.error_pending) return;  // a full record
    }
}

void stmt_write(Token*& cursor) {
    ++cursor;  // WRITE
    if (cursor->kind == '#') select_output_channel(cursor);
    if (!error_state.error_pending) write_values(cursor);
    output_target.channel = nullptr;
    output_target.region = nullptr;
}
