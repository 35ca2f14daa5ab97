// PRINT USING: a format string of literal text, numeric fields and string
// fields, reused while values remain.
#include "console/print_using.h"
#include <cmath>
#include <cstring>
#include "console/output.h"
#include "console/print.h"
#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "exec/error_state.h"
#include "program/dialect.h"

// ---- number text --------------------------------------------------------

// 2^63: the scaled value must stay below it to be taken as an integer.
static const double SCALED_LIMIT = 9223372036854775808.0;

static int put_leading_sign(const UsingField& f, bool negative, char* out) {
    if (negative) { out[0] = '-'; return 1; }
    if (f.leading_plus) { out[0] = '+'; return 1; }
    return 0;
}

// Exponent form: number_text with the field's significant digits, no fill.
static int exponent_text(const UsingField& f, double x, char* out) {
    int n = put_leading_sign(f, x < 0, out);
    int digits = f.digits_after > 0 ? f.digits_after + 1 : 1;
    if (digits > 16) digits = 16;  // number_text's limit
    return n + number_text(std::fabs(x), digits, 'E', out + n);
}

// Beyond the fixed-point range (or NaN): '%', then the field's '$' and
// signs around the general number text with 15 digits.
static int overflow_text(const UsingField& f, double x, char* out) {
    bool negative = x < 0;
    int n = 0;
    out[n++] = '%';
    if (f.dollar) out[n++] = '$';
    if (!f.trailing_sign) n += put_leading_sign(f, negative, out + n);
    n += number_text(std::fabs(x), 15, 'E', out + n);
    if (f.trailing_sign) out[n++] = negative ? '-' : '+';
    out[n] = 0;
    return n;
}

// The body of scaled = |x| * 10^a rounded: the integer digits (with commas),
// the point and a fraction digits, all taken from the one integer so that
// every digit shown is correctly rounded. Cut to USING_BODY_MAX.
static int fixed_body(const UsingField& f, uint64_t scaled, char* body) {
    char digits[24];
    int count = integer_text(scaled, digits);
    int a = f.digits_after;
    int whole = count > a ? count - a : 0;  // integer digits present
    int n = 0;
    auto put = [&](char c) { if (n < USING_BODY_MAX) body[n++] = c; };
    if (whole == 0) put('0');
    for (int k = 0; k < whole; k++) {
        put(digits[k]);
        int after = whole - 1 - k;
        if (f.comma && after > 0 && after % 3 == 0) put(',');
    }
    if (f.point) put('.');
    for (int k = 0; k < a; k++) {
        int index = count - a + k;  // negative: a leading zero of the fraction
        put(index < 0 ? '0' : digits[index]);
    }
    return n;
}

int using_number_text(const UsingField& f, double x, char* out) {
    if (f.exponent) return exponent_text(f, x, out);
    double scale = 1;
    for (int k = 0; k < f.digits_after; k++) scale *= 10;
    double scaled = std::floor(std::fabs(x) * scale + 0.5);
    if (!(scaled < SCALED_LIMIT)) return overflow_text(f, x, out);

    char body[USING_BODY_MAX];
    int length = fixed_body(f, static_cast<uint64_t>(scaled), body);
    int width = f.digits_before + f.digits_after + (f.point ? 1 : 0) +
                f.prefix_width - (f.dollar ? 1 : 0);
    int fill = width - length;
    bool negative = x < 0;
    int n = 0;
    if (fill < 0) { out[n++] = '%'; fill = 0; }
    for (int k = 0; k < fill; k++) out[n++] = f.star_fill ? '*' : ' ';
    if (f.dollar) out[n++] = '$';
    if (!f.trailing_sign) n += put_leading_sign(f, negative, out + n);
    std::memcpy(out + n, body, length);
    n += length;
    if (f.trailing_sign) out[n++] = negative ? '-' : '+';
    out[n] = 0;
    return n;
}

void format_using_number(const UsingField& field, double x) {
    char text[USING_TEXT_SIZE];
    int length = classic_mode ? classic_using_number_text(field, x, text) : using_number_text(field, x, text);
    out_bytes(text, static_cast<uint32_t>(length));
}

// ---- format scan ----------------------------------------------------------

struct UsingScan {
    char format[256];  // the format, cut to 255 characters
    uint32_t length;
    uint32_t pos;
    bool consumed;     // a value was printed during this pass
    bool ended;        // a field found no value: the statement ends
};

static char scan_at(const UsingScan& s, uint32_t i) {
    return i < s.length ? s.format[i] : 0;
}

// Reads a numeric field's characters from the scan position.
static UsingField read_numeric_field(UsingScan& s) {
    UsingField f = {};
    if (scan_at(s, s.pos) == '+') { f.leading_plus = true; s.pos++; }
    char c = scan_at(s, s.pos), next = scan_at(s, s.pos + 1);
    if (c == '$' && next == '$') { f.dollar = true; f.prefix_width = 1; s.pos += 2; }
    else if (c == '*' && next == '*') { f.star_fill = true; f.prefix_width = 2; s.pos += 2; }
    for (;; s.pos++) {
        c = scan_at(s, s.pos);
        if (c == '#') { if (f.point) f.digits_after++; else f.digits_before++; }
        else if (c == ',') { f.comma = true; f.commas++; }
        else if (c == '.') f.point = true;
        else break;
    }
    while (scan_at(s, s.pos) == '^') { f.exponent = true; f.carets++; s.pos++; }
    c = scan_at(s, s.pos);
    if (c == '+') { f.trailing_sign = true; f.leading_plus = false; s.pos++; }
    else if (c == '-') { f.trailing_sign = true; f.trailing_minus = true; s.pos++; }
    return f;
}

static void skip_value_separator(Token*& cursor) {
    if (cursor->kind == ';' || cursor->kind == ',') ++cursor;
}

static void numeric_field(UsingScan& s, Token*& cursor) {
    UsingField f = read_numeric_field(s);
    if (is_statement_end(cursor)) { s.ended = true; return; }
    Value v;
    evaluate(cursor, v, 1);
    if (error_state.error_pending) return;
    double x = 0;  // a STRING counts as 0
    if (is_integer_type(v.type)) x = static_cast<double>(v.int_value);
    else if (is_real_type(v.type)) x = v.real_value;
    format_using_number(f, x);
    s.consumed = true;
    skip_value_separator(cursor);
}

// '!' first character, '&' whole string, '\  \' exactly its width.
static void string_field(UsingScan& s, Token*& cursor) {
    char kind = s.format[s.pos++];
    uint32_t width = 1;
    if (kind == '\\') {
        uint32_t spaces = 0;
        while (scan_at(s, s.pos) == ' ') { spaces++; s.pos++; }
        if (scan_at(s, s.pos) == '\\') s.pos++;
        width = spaces + 2;
    }
    if (is_statement_end(cursor)) { s.ended = true; return; }
    Value v;
    evaluate(cursor, v, 1);
    if (error_state.error_pending) return;
    if (v.type != VT_STRING) { raise_error("Type mismatch"); return; }
    if (kind == '&') width = v.length;
    uint32_t shown = v.length < width ? v.length : width;
    out_bytes(v.text, shown);
    if (kind == '\\') for (uint32_t k = shown; k < width; k++) out_char(' ');
    s.consumed = true;
    skip_value_separator(cursor);
}

static bool starts_numeric_field(char c, char next) {
    if (c == '#' || c == '.') return true;
    if (c == '$' || c == '*') return next == c;
    if (c == '+') return next == '#' || next == '$' || next == '*' || next == '.';
    return false;
}

// One pass over the format; stops early when a field finds no value.
static void using_pass(UsingScan& s, Token*& cursor) {
    s.pos = 0;
    while (s.pos < s.length && !s.ended && !error_state.error_pending) {
        char c = s.format[s.pos], next = scan_at(s, s.pos + 1);
        if (c == '_') {
            if (s.pos + 1 < s.length) { out_char(uint8_t(next)); s.pos += 2; }
            else { out_char('_'); s.pos++; }
        } else if (starts_numeric_field(c, next)) {
            numeric_field(s, cursor);
        } else if (c == '!' || c == '&' || c == '\\') {
            string_field(s, cursor);
        } else {
            out_char(uint8_t(c));
            s.pos++;
        }
    }
}

void print_using(Token*& cursor) {
    ++cursor;  // USING
    Value format;
    evaluate(cursor, format, 1);
    if (error_state.error_pending) return;
    if (format.type != VT_STRING) { raise_error("Type mismatch"); return; }
    if (cursor->kind != ';' && cursor->kind != ',') { raise_error("Syntax error"); return; }
    ++cursor;

    UsingScan s;
    s.length = format.length < 255 ? format.length : 255;
    if (s.length) std::memcpy(s.format, format.text, s.length);  // "" may have no text
    s.ended = false;
    for (;;) {
        s.consumed = false;
        using_pass(s, cursor);
        if (error_state.error_pending) return;
        if (s.ended || is_statement_end(cursor) || !s.consumed) break;
    }
    // A trailing separator keeps the line open; each value's own separator
    // was taken with the value, so "USING f;x;" still ends the line.
    if (cursor->kind == ';' || cursor->kind == ',') ++cursor;
    else out_char(13);
}
