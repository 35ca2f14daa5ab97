// The tokenizer: one pass over a line, fixed records into a fixed buffer.
// String tokens point into the line's text instead of copying it.
#include "program/tokenizer.h"

#include <cmath>
#include <cstring>

#include "eval/value.h"
#include "exec/error_state.h"
#include "program/classic_words.h"
#include "program/dialect.h"
#include "program/keywords.h"

Token tokenizer_output[MAX_TOKENS];

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool is_operator_char(char c) {
    return std::strchr("#()*+,-/:;<=>@\\^", c) != nullptr && c != 0;
}

// Fails a literal: raises the message when asked to, and reports false.
bool reject(const char* message, bool raise_errors) {
    if (raise_errors) raise_error(message);
    return false;
}

// The type given by a suffix after an integer-only literal (%, &, &&).
// Returns false when the suffix's range check fails.
bool integer_suffix(const char*& p, bool has_point_or_exponent, bool overflow,
                    uint64_t exact, Value* out, bool raise_errors, bool* handled) {
    *handled = true;
    ValueType type;
    uint64_t limit;
    if (p[0] == '%') { type = VT_INTEGER; limit = 32767; p += 1; }
    else if (p[0] == '&' && p[1] == '&') { type = VT_INT64; limit = 9223372036854775807ull; p += 2; }
    else if (p[0] == '&') { type = VT_LONG; limit = 2147483647; p += 1; }
    else { *handled = false; return true; }
    if (has_point_or_exponent) return reject("Type mismatch", raise_errors);
    if (overflow || exact > limit) return reject("Overflow", raise_errors);
    *out = make_integer(static_cast<int64_t>(exact), type);
    return true;
}

bool read_radix_literal(const char* text, const char** end, Value* out, bool raise_errors) {
    const char* p = text + 1;  // past '&'
    int base = upper(*p) == 'H' ? 16 : 8;
    p++;
    uint64_t value = 0;
    bool overflow = false, any = false;
    for (;; p++) {
        int d;
        char c = upper(*p);
        if (is_digit(c) && (base == 16 || c <= '7')) d = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        any = true;
        if (value > (18446744073709551615ull - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) overflow = true;
        else if (!overflow) value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    *end = p;
    if (!any || overflow) return reject("Overflow", raise_errors);
    int64_t signed_value = static_cast<int64_t>(value);
    ValueType type;
    if (p[0] == '%') { type = VT_INTEGER; p += 1; }
    else if (p[0] == '&' && p[1] == '&') { type = VT_INT64; p += 2; }
    else if (p[0] == '&') { type = VT_LONG; p += 1; }
    else if (signed_value >= -32768 && signed_value <= 32767) type = VT_INTEGER;
    else if (signed_value >= -2147483648LL && signed_value <= 2147483647LL) type = VT_LONG;
    else type = VT_INT64;
    *end = p;
    *out = make_integer(signed_value, type);
    return true;
}

// Multiplies or divides by ten one factor at a time, as the literal reader
// defines its value (the repeated rounding is part of the result).
double scale_by_ten(double mantissa, int scale) {
    double v = mantissa;
    for (int i = 0; i < scale; i++) v *= 10.0;
    for (int i = 0; i > scale; i--) v /= 10.0;
    return v;
}

// Whether SINGLE can hold a value: its rounding to single precision is
// neither infinite nor zero for a non-zero value.
bool fits_single(double v) {
    float f = static_cast<float>(v);
    return !std::isinf(f) && (f != 0.0f || v == 0.0);
}

bool read_decimal_literal(const char* text, const char** end, Value* out, bool raise_errors) {
    const char* p = text;
    uint64_t exact = 0, mantissa = 0;
    bool overflow = false, point = false, exponent = false, d_exponent = false;
    int significant = 0, scale = 0;
    for (; is_digit(*p); p++) {
        uint64_t d = static_cast<uint64_t>(*p - '0');
        if (!overflow && exact > (18446744073709551615ull - d) / 10) overflow = true;
        else if (!overflow) exact = exact * 10 + d;
        if (significant >= 18) scale++;
        else {
            mantissa = mantissa * 10 + d;
            if (mantissa != 0) significant++;
        }
    }
    if (*p == '.') {
        point = true;
        for (p++; is_digit(*p); p++) {
            if (significant >= 18) continue;
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
            scale--;
            if (mantissa != 0) significant++;
        }
    }
    char e = upper(*p);
    if (e == 'E' || e == 'D') {
        const char* q = p + 1;
        bool negative = false;
        if (*q == '+' || *q == '-') { negative = *q == '-'; q++; }
        if (is_digit(*q)) {
            int value = 0;
            for (; is_digit(*q); q++) {
                if (value < 10000) value = value * 10 + (*q - '0');
                if (value > 10000) value = 10000;
            }
            scale += negative ? -value : value;
            exponent = true;
            d_exponent = e == 'D';
            p = q;
        }
    }
    *end = p;
    double v = 0.0;
    if (scale > 400) return reject("Overflow", raise_errors);
    if (scale >= -400) {
        v = scale_by_ten(static_cast<double>(mantissa), scale);
        if (std::isinf(v) || std::isnan(v)) return reject("Overflow", raise_errors);
    }
    bool handled;
    if (!integer_suffix(p, point || exponent, overflow, exact, out, raise_errors, &handled)) return false;
    if (handled) { *end = p; return true; }
    if (*p == '!') { *out = make_real(static_cast<double>(static_cast<float>(v)), VT_SINGLE); *end = p + 1; return true; }
    if (*p == '#') { *out = make_real(v, VT_DOUBLE); *end = p + 1; return true; }
    if (point || exponent) {
        if (d_exponent || significant > 7 || !fits_single(v)) *out = make_real(v, VT_DOUBLE);
        else *out = make_real(static_cast<double>(static_cast<float>(v)), VT_SINGLE);
    } else if (!overflow && exact <= 32767) {
        *out = make_integer(static_cast<int64_t>(exact), VT_INTEGER);
    } else if (significant <= 7) {
        *out = make_real(static_cast<double>(static_cast<float>(v)), VT_SINGLE);
    } else {
        *out = make_real(v, VT_DOUBLE);
    }
    return true;
}

struct Lexer {
    const char* p;
    int count;
    const char* end;  // the NUL after the line's last byte
    int limit;  // tokens a line may give
};

Token& new_token(Lexer& lx, uint8_t kind) {
    Token& t = tokenizer_output[lx.count++];
    t.kind = kind;
    t.flags = 0;
    t.cached_var = nullptr;
    return t;
}

// The classic DATA statement's items are read from the text by READ, never
// run: whatever bytes they hold are passed over up to a ':' that ends them.
void skip_data_items(Lexer& lx) {
    bool quoted = false;
    for (; lx.p < lx.end && (quoted || *lx.p != ':'); lx.p++)
        if (*lx.p == '"') quoted = !quoted;
}

// Where the next word stands in its statement, for the classic reader.
WordPlace next_word_place(const Lexer& lx) {
    if (lx.count == 0) return WordPlace::StatementStart;
    uint8_t previous = tokenizer_output[lx.count - 1].kind;
    if (previous == ':' || previous == KW_THEN || previous == KW_ELSE) return WordPlace::StatementStart;
    if (previous == TK_NUMBER || previous == TK_STRING || previous == TK_IDENT || previous == ')')
        return WordPlace::Operator;
    return WordPlace::Operand;
}

// A word: a keyword, or an identifier with its suffix.
// Returns false when tokenizing must end (REM or an error).
bool lex_word(Lexer& lx) {
    const char* start = lx.p;
    uint8_t code;
    if (classic_mode) {
        ClassicWord word = classic_word(start, next_word_place(lx));
        lx.p += word.length;
        code = word.keyword;
    } else {
        while (is_letter(*lx.p) || is_digit(*lx.p)) lx.p++;
        code = keyword_lookup(start, static_cast<int>(lx.p - start));
    }
    int length = static_cast<int>(lx.p - start);
    // INPUT$, ENVIRON$ and IOCTL$ are functions: the keyword and its '$'
    // make a name.
    if ((code == KW_INPUT || code == KW_ENVIRON || code == KW_IOCTL) && *lx.p == '$') code = 0;
    if (code) {
        new_token(lx, code);
        if (code == KW_DATA && classic_mode) skip_data_items(lx);
        return code != KW_REM;
    }
    Token& t = new_token(lx, TK_IDENT);
    int n = length < 37 ? length : 37;
    for (int i = 0; i < n; i++) t.name[i] = upper(start[i]);
    if (*lx.p == '&' && lx.p[1] == '&') { t.name[n++] = '&'; t.name[n++] = '&'; lx.p += 2; }
    else if (*lx.p && std::strchr("%$!#&", *lx.p)) t.name[n++] = *lx.p++;
    t.name[n] = 0;
    return true;
}

bool lex_string(Lexer& lx) {
    const char* start = lx.p + 1;
    const char* close = static_cast<const char*>(std::memchr(start, '"', static_cast<size_t>(lx.end - start)));
    // LOAD "name and, in the classic dialect, any string may stay open: the
    // line's end closes it.
    bool after_load = lx.count > 0 && tokenizer_output[lx.count - 1].kind == KW_LOAD;
    if (!close && !after_load && !classic_mode) {
        raise_error("Unterminated string");
        return false;
    }
    const char* stop = close ? close : lx.end;
    Token& t = new_token(lx, TK_STRING);
    t.str.text = start;
    t.str.length = static_cast<int32_t>(stop - start);
    lx.p = close ? close + 1 : stop;
    return true;
}

bool lex_number(Lexer& lx) {
    Value v;
    const char* end;
    bool ok = *lx.p == '&' ? read_radix_literal(lx.p, &end, &v, true)
                           : read_decimal_literal(lx.p, &end, &v, true);
    if (!ok) return false;
    Token& t = new_token(lx, TK_NUMBER);
    t.num_type = v.type;
    if (is_integer_type(v.type)) t.int_value = v.int_value;
    else t.real_value = v.real_value;
    lx.p = end;
    return true;
}

// The classic relations written backwards, => and =< (and ><), become the
// tokens of >=, <= and <>, so that the evaluator knows one spelling.
bool lex_reversed_relation(Lexer& lx) {
    const char* q = lx.p + 1;
    while (*q == ' ' || *q == '\t') q++;
    char first = *lx.p, second = *q;
    bool reversed = (first == '=' && (second == '<' || second == '>')) || (first == '>' && second == '<');
    if (!reversed) return false;
    new_token(lx, static_cast<uint8_t>(second));
    new_token(lx, static_cast<uint8_t>(first));
    lx.p = q + 1;
    return true;
}

// One token at lx.p (spaces already skipped). False ends tokenizing.
bool lex_token(Lexer& lx) {
    char c = *lx.p;
    if (c == '"') return lex_string(lx);
    if (is_digit(c) || (c == '.' && is_digit(lx.p[1]))) return lex_number(lx);
    if (c == '&') {
        if (upper(lx.p[1]) == 'H' || upper(lx.p[1]) == 'O') return lex_number(lx);
        raise_error("Syntax Error");
        return false;
    }
    if (is_letter(c)) return lex_word(lx);
    if (c == '?') { new_token(lx, KW_PRINT); lx.p++; return true; }
    if (c == '\'') { new_token(lx, KW_REM).flags = TOKEN_APOSTROPHE; return false; }
    if (classic_mode) {
        if ((c == '=' || c == '>') && lx.count < lx.limit - 1 && lex_reversed_relation(lx)) return true;
        // Square brackets stand for the parentheses of subscripts.
        if (c == '[' || c == ']') { new_token(lx, c == '[' ? '(' : ')'); lx.p++; return true; }
    }
    if (is_operator_char(c)) { new_token(lx, static_cast<uint8_t>(c)); lx.p++; return true; }
    raise_error("Syntax Error");
    return false;
}

void skip_blanks(Lexer& lx) {
    while (*lx.p == ' ' || *lx.p == '\t') lx.p++;
}

}  // namespace

bool read_number_literal(const char* text, const char** end, Value* out, bool raise_errors) {
    if (text[0] == '&') {
        if (upper(text[1]) != 'H' && upper(text[1]) != 'O') {
            *end = text;
            return reject("Syntax Error", raise_errors);
        }
        return read_radix_literal(text, end, out, raise_errors);
    }
    return read_decimal_literal(text, end, out, raise_errors);
}

int tokenize(const char* text) { return tokenize(text, static_cast<uint32_t>(std::strlen(text))); }

int tokenize(const char* text, uint32_t length) {
    Lexer lx{text, 0, text + length, classic_mode ? MAX_TOKENS - 1 : LINE_TOKEN_LIMIT};
    for (;;) {
        skip_blanks(lx);
        if (lx.p >= lx.end) break;
        if (!lex_token(lx)) break;
        if (lx.count == lx.limit) {
            skip_blanks(lx);
            if (lx.p < lx.end) raise_error("Too many tokens");
            break;
        }
    }
    tokenizer_output[lx.count].kind = TK_END;
    tokenizer_output[lx.count].cached_var = nullptr;
    return lx.count + 1;
}

int64_t token_integer(const Token* t) {
    if (is_integer_type(t->num_type)) return t->int_value;
    double d = t->real_value;
    if (std::isnan(d) || d >= 9223372036854775808.0) return INT64_MAX;
    if (d < -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(d);
}
