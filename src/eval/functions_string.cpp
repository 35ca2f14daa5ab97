// The string functions: LEN, ASC, CHR$, LEFT$, RIGHT$, MID$, INSTR, LCASE$,
// UCASE$, STRING$ and SPACE$. Every string result is a fresh copy in the
// string heap. Arguments are all evaluated (and their types tested) before
// any range test.
#include <cstring>

#include "eval/arguments.h"
#include "eval/builtins.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/functions.h"
#include "exec/error_state.h"

namespace {

constexpr uint64_t MAX_REPEAT = 2147483647;

// A string of n copies of byte c.
void repeated(uint64_t n, char c, Value& out) {
    char* p = alloc_string(n);
    if (!p) return;
    std::memset(p, c, n);
    out = make_string(p, static_cast<uint32_t>(n));
}

void change_case(Token*& cursor, Value& out, char from, char to) {
    Value s;
    if (!string_form(cursor, &s)) return;
    char* p = alloc_string(s.length);
    if (!p) return;
    for (uint32_t i = 0; i < s.length; i++) {
        char c = s.text[i];
        p[i] = c >= from && c <= from + 25 ? static_cast<char>(c - from + to) : c;
    }
    out = make_string(p, s.length);
}

void len_values(const Value* arguments, int, Value& out) { out = make_integer(arguments[0].length); }

void asc_values(const Value* arguments, int, Value& out) {
    const Value& s = arguments[0];
    if (s.length == 0) { raise_error("Illegal function call"); return; }
    out = make_integer(static_cast<uint8_t>(s.text[0]));
}

void chr_values(const Value* arguments, int, Value& out) {
    int64_t n = arguments[0].int_value;
    if (static_cast<uint64_t>(n) > 255) { raise_error("Illegal function call"); return; }
    char c = static_cast<char>(n);
    string_result(&c, 1, out);
}

// The first (LEFT$) or last n characters of s$.
void end_part(const Value* arguments, bool last, Value& out) {
    const Value& s = arguments[0];
    int64_t n = arguments[1].int_value;
    if (n < 0) { raise_error("Illegal function call"); return; }
    uint64_t k = static_cast<uint64_t>(n) < s.length ? static_cast<uint64_t>(n) : s.length;
    string_result(last ? s.text + (s.length - k) : s.text, k, out);
}

void left_values(const Value* arguments, int, Value& out) { end_part(arguments, false, out); }
void right_values(const Value* arguments, int, Value& out) { end_part(arguments, true, out); }

void mid_values(const Value* arguments, int count, Value& out) {
    const Value& s = arguments[0];
    int64_t start = arguments[1].int_value;
    bool has_count = count == 3;
    int64_t n = has_count ? arguments[2].int_value : -1;
    if (start < 1) { raise_error("Illegal function call"); return; }
    // A start past the end gives "" before the count is looked at.
    if (static_cast<uint64_t>(start) > s.length) { out = make_string("", 0); return; }
    if (has_count && n < 0) { raise_error("Illegal function call"); return; }
    uint64_t available = s.length - static_cast<uint64_t>(start) + 1;
    uint64_t k = has_count && static_cast<uint64_t>(n) < available ? static_cast<uint64_t>(n) : available;
    string_result(s.text + start - 1, k, out);
}

}  // namespace

const ArgumentShape shape_len{"S", len_values};
const ArgumentShape shape_asc{"S", asc_values};
const ArgumentShape shape_chr{"I", chr_values};
const ArgumentShape shape_left{"SI", left_values};
const ArgumentShape shape_right{"SI", right_values};
const ArgumentShape shape_mid{"SIi", mid_values};

// INSTR([start,] s$, t$): a STRING first argument is s$ itself.
void function_instr(Token*& cursor, Value& out) {
    Value first, s, t;
    if (!expect_open(cursor)) return;
    evaluate(cursor, first, 1);
    if (error_state.error_pending) return;
    int64_t start = 1;
    if (first.type == VT_STRING) {
        s = first;
    } else {
        start = value_to_integer(first);
        if (error_state.error_pending || !expect_comma(cursor) || !string_argument(cursor, &s)) return;
    }
    if (!expect_comma(cursor) || !string_argument(cursor, &t) || !expect_close(cursor)) return;
    if (start < 1) { raise_error("Illegal function call"); return; }
    out = make_integer(instr_position(start, s.text, s.length, t.text, t.length));
}

int64_t instr_position(int64_t start, const char* s, uint32_t s_length, const char* t, uint32_t t_length) {
    if (static_cast<uint64_t>(start) > s_length) return 0;
    if (t_length == 0) return start;
    for (uint64_t i = static_cast<uint64_t>(start) - 1; i + t_length <= s_length; i++)
        if (std::memcmp(s + i, t, t_length) == 0) return static_cast<int64_t>(i + 1);
    return 0;
}

void function_lcase(Token*& cursor, Value& out) { change_case(cursor, out, 'A', 'a'); }
void function_ucase(Token*& cursor, Value& out) { change_case(cursor, out, 'a', 'A'); }

// STRING$(n, c): c is a string (its first byte) or a character code.
void function_string(Token*& cursor, Value& out) {
    int64_t n;
    Value c;
    if (!expect_open(cursor) || !integer_argument(cursor, &n) || !expect_comma(cursor)) return;
    evaluate(cursor, c, 1);
    if (error_state.error_pending) return;
    int64_t code = 0;
    if (c.type != VT_STRING) {
        code = value_to_integer(c);
        if (error_state.error_pending) return;
    }
    if (!expect_close(cursor)) return;
    if (static_cast<uint64_t>(n) > MAX_REPEAT) { raise_error("Illegal function call"); return; }
    if (c.type == VT_STRING) {
        if (c.length == 0) { raise_error("Illegal function call"); return; }
        code = static_cast<uint8_t>(c.text[0]);
    } else if (static_cast<uint64_t>(code) > 255) {
        raise_error("Illegal function call");
        return;
    }
    repeated(static_cast<uint64_t>(n), static_cast<char>(code), out);
}

void function_space(Token*& cursor, Value& out) {
    double x;
    if (!expect_open(cursor) || !real_argument(cursor, &x) || !expect_close(cursor)) return;
    int64_t n = real_to_integer(x);
    if (error_state.error_pending) return;
    if (static_cast<uint64_t>(n) > MAX_REPEAT) { raise_error("Illegal function call"); return; }
    repeated(static_cast<uint64_t>(n), ' ', out);
}
