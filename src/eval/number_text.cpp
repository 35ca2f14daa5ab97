// Number text: writing numbers for PRINT and STR$, VAL, and reading typed or
// DATA text into variables. None of it uses the library's number formatting
// or parsing: the results are defined digit for digit by these steps.
#include "eval/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "eval/data_arena.h"
#include "exec/error_state.h"
#include "program/dialect.h"
#include "program/tokenizer.h"

namespace {

const double powers_of_ten[17] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
    1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16,
};

constexpr int MAX_SIGNIFICANT = 18;  // mantissa digits kept by the reader
constexpr int EXPONENT_CAP = 10000;
constexpr int SCALE_LIMIT = 400;
constexpr int VAL_TEXT_MAX = 63;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

const char* skip_blanks(const char* p) {
    while (is_blank(*p)) p++;
    return p;
}

// The value of c as a digit of the base, or -1.
int digit_value(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    return d < base ? d : -1;
}

// The base named by the letter after '&', or 0.
int radix_letter(char c) {
    if (c == 'H' || c == 'h') return 16;
    if (c == 'O' || c == 'o') return 8;
    return 0;
}

int write_exponent(char* p, char letter, int i) {
    char* start = p;
    *p++ = letter;
    *p++ = i < 0 ? '-' : '+';
    int e = i < 0 ? -i : i;
    if (e >= 100) *p++ = char('0' + e / 100);
    *p++ = char('0' + e / 10 % 10);
    *p++ = char('0' + e % 10);
    return int(p - start);
}

int copy_text(const char* s, char* out) {
    int n = int(std::strlen(s));
    std::memcpy(out, s, size_t(n) + 1);
    return n;
}

// Negation in two's complement, so that 2^63 becomes -2^63.
int64_t apply_sign(uint64_t magnitude, bool negative) {
    return int64_t(negative ? 0 - magnitude : magnitude);
}

// Multiplies or divides by ten once per unit of scale. The loop takes eight
// steps at a time, then the rest singly; each step is one rounding.
double scale_by_ten(double m, int scale) {
    int steps = scale < 0 ? -scale : scale;
    if (scale > 0) {
        for (; steps >= 8; steps -= 8)
            m = m * 10.0 * 10.0 * 10.0 * 10.0 * 10.0 * 10.0 * 10.0 * 10.0;
        for (; steps > 0; steps--) m *= 10.0;
    } else {
        for (; steps >= 8; steps -= 8)
            m = m / 10.0 / 10.0 / 10.0 / 10.0 / 10.0 / 10.0 / 10.0 / 10.0;
        for (; steps > 0; steps--) m /= 10.0;
    }
    return m;
}

// Unsigned digits of the base up to the first non-digit. Sets *overflow
// when the value would pass limit.
const char* read_digits(const char* p, int base, uint64_t limit, uint64_t* value,
                        int* count, bool* overflow) {
    uint64_t v = 0;
    int n = 0;
    *overflow = false;
    for (int d; (d = digit_value(*p, base)) >= 0; p++, n++) {
        if (*overflow) continue;
        if (v > (limit - uint64_t(d)) / uint64_t(base)) *overflow = true;
        else v = v * uint64_t(base) + uint64_t(d);
    }
    *value = v;
    *count = n;
    return p;
}

struct DecimalText {
    uint64_t mantissa;
    int scale;
    bool ok;
};

// Mantissa of at most 18 significant digits and its decimal scale, the
// exponent included; fails without digits or with a bare exponent letter.
const char* read_decimal(const char* p, DecimalText* r) {
    uint64_t m = 0;
    int significant = 0, scale = 0, digits = 0;
    for (; is_digit(*p); p++, digits++) {
        if (significant == MAX_SIGNIFICANT) { scale++; continue; }
        m = m * 10 + uint64_t(*p - '0');
        if (m != 0) significant++;
    }
    if (*p == '.') {
        for (p++; is_digit(*p); p++, digits++) {
            if (significant >= MAX_SIGNIFICANT) continue;
            m = m * 10 + uint64_t(*p - '0');
            scale--;
            if (m != 0) significant++;
        }
    }
    r->ok = digits > 0;
    if (r->ok && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
        p++;
        bool negative = *p == '-';
        if (*p == '+' || *p == '-') p++;
        int e = 0;
        r->ok = is_digit(*p);
        for (; is_digit(*p); p++) {
            if (e < EXPONENT_CAP) e = e * 10 + (*p - '0');
            if (e > EXPONENT_CAP) e = EXPONENT_CAP;
        }
        scale += negative ? -e : e;
    }
    r->mantissa = m;
    r->scale = scale;
    return p;
}

}  // namespace

namespace {

// The classic dialect's sixteen digits of a DOUBLE, correctly rounded (the
// step-by-step scaling loses the last of them), and the decimal exponent.
void classic_double_digits(double x, char* digits, int* exponent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15e", x);  // d.ddddddddddddddde+XX
    digits[0] = text[0];
    std::memcpy(digits + 1, text + 2, 15);
    *exponent = std::atoi(text + 18);
}

// The classic dialect's seven digits of a SINGLE: the value is scaled to
// seven digits before the point by one product in single precision, whose
// rounding is what the classic interpreter printed (1/3 as .3333334).
// False for the smallest values, whose power of ten a SINGLE cannot hold.
bool classic_single_digits(double x, char* digits, int* exponent) {
    int i = 0;
    double a = x;
    while (a >= 10) { a /= 10; i++; }
    while (a < 1) { a *= 10; i--; }
    int power = 6 - i;
    if (power > 38) return false;
    float f = static_cast<float>(x);
    float scaled = power >= 0 ? f * static_cast<float>(std::pow(10.0, power))
                              : f / static_cast<float>(std::pow(10.0, -power));
    uint64_t g = static_cast<uint64_t>(static_cast<double>(scaled) + 0.5);
    if (g >= 10000000) { g /= 10; i++; }
    if (g < 1000000) { g *= 10; i--; }
    for (int j = 6; j >= 0; j--) { digits[j] = static_cast<char>('0' + g % 10); g /= 10; }
    *exponent = i;
    return true;
}

}  // namespace

int number_text(double x, int n, char letter, char* out) {
    if (std::isnan(x)) return copy_text("NAN", out);
    if (std::isinf(x)) return copy_text("INF", out);
    if (x == 0) return copy_text("0", out);
    if (n < 1) n = 1;
    if (n > 16) n = 16;
    x = std::fabs(x);  // a stray sign would keep the loops below from ending

    int i = 0;
    char digits[17] = {};  // n is 1 to 16; cleared so that -O3 sees every digit set
    if (classic_mode && n == 16) {
        classic_double_digits(x, digits, &i);
    } else if (!(classic_mode && n == 7 && classic_single_digits(x, digits, &i))) {
        // Step by step, so extreme magnitudes carry the rounding of each step.
        double a = x;
        while (a >= 10) { a /= 10; i++; }
        while (a < 1) { a *= 10; i--; }

        uint64_t g = uint64_t(a * powers_of_ten[n - 1] + 0.5);
        if (g >= uint64_t(powers_of_ten[n])) { g /= 10; i++; }
        for (int j = n - 1; j >= 0; j--) { digits[j] = char('0' + g % 10); g /= 10; }
    }
    int k = n;
    while (k > 1 && digits[k - 1] == '0') k--;

    // The classic dialect writes a fraction out whenever its places fit the
    // precision (.00001, not 1E-05).
    char* p = out;
    bool exponent = classic_mode ? (i < 0 ? k - i - 1 > n : i > n - 1) : (i < -4 || i > n - 1);
    if (exponent) {
        *p++ = digits[0];
        if (k > 1) {
            *p++ = '.';
            for (int j = 1; j < k; j++) *p++ = digits[j];
        }
        p += write_exponent(p, letter, i);
    } else if (i < 0) {
        *p++ = '.';
        for (int j = 0; j < -i - 1; j++) *p++ = '0';
        for (int j = 0; j < k; j++) *p++ = digits[j];
    } else {
        for (int j = 0; j <= i; j++) *p++ = j < k ? digits[j] : '0';
        if (i + 1 < k) {
            *p++ = '.';
            for (int j = i + 1; j < k; j++) *p++ = digits[j];
        }
    }
    *p = 0;
    return int(p - out);
}

int integer_text(uint64_t magnitude, char* out) {
    char reversed[20];
    int n = 0;
    do { reversed[n++] = char('0' + magnitude % 10); magnitude /= 10; } while (magnitude);
    for (int j = 0; j < n; j++) out[j] = reversed[n - 1 - j];
    out[n] = 0;
    return n;
}

int value_sign_text(const Value& v, char* out) {
    if (is_integer_type(v.type)) {
        bool negative = v.int_value < 0;
        uint64_t magnitude = uint64_t(v.int_value);
        if (negative) magnitude = 0 - magnitude;
        out[0] = negative ? '-' : ' ';
        return 1 + integer_text(magnitude, out + 1);
    }
    if (is_real_type(v.type)) {
        // Negative zero is not negative: it gets the space.
        double x = v.real_value;
        out[0] = x < 0 ? '-' : ' ';
        if (v.type == VT_SINGLE) return 1 + number_text(std::fabs(x), 7, 'E', out + 1);
        return 1 + number_text(std::fabs(x), classic_mode ? 16 : 15, 'D', out + 1);
    }
    out[0] = 0;
    return 0;
}

Value val_function(const char* text, uint32_t length) {
    char buffer[VAL_TEXT_MAX + 1];
    uint32_t n = 0;
    while (n < length && n < VAL_TEXT_MAX && text[n] != 0) { buffer[n] = text[n]; n++; }
    buffer[n] = 0;

    const char* p = buffer;
    while (*p == ' ') p++;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';

    bool starts_number = is_digit(*p) || *p == '&' || (*p == '.' && is_digit(p[1]));
    Value literal;
    const char* end = p;
    if (!starts_number || !read_number_literal(p, &end, &literal, false))
        return make_real(0.0);
    if (is_integer_type(literal.type))
        return make_integer(apply_sign(uint64_t(literal.int_value), negative), VT_INT64);
    return make_real(negative ? -literal.real_value : literal.real_value, ValueType(literal.type));
}

IntegerText parse_integer_text(const char* text) {
    IntegerText not_integer = {true, false, 0};
    const char* p = skip_blanks(text);
    if (*p == 0) return {true, true, 0};
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';

    // The magnitude may reach 2^63 only when the sign will make it -2^63.
    uint64_t limit = negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
    int base = 10;
    if (*p == '&') {
        base = radix_letter(p[1]);
        if (base == 0) return not_integer;
        p += 2;
    } else if (!is_digit(*p)) {
        return not_integer;
    }
    uint64_t value;
    int count;
    bool overflow;
    p = read_digits(p, base, limit, &value, &count, &overflow);
    if (overflow) {
        raise_error("Overflow");
        return {false, false, 0};
    }
    if (count == 0) return not_integer;
    if (base == 10 && (*p == '.' || *p == 'E' || *p == 'e' || *p == 'D' || *p == 'd'))
        return not_integer;
    if (*skip_blanks(p) != 0) return not_integer;
    return {true, true, apply_sign(value, negative)};
}

bool parse_real_text(const char* text, double* out) {
    *out = 0;
    const char* p = skip_blanks(text);
    if (*p == 0) return true;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';

    int base = *p == '&' ? radix_letter(p[1]) : 0;
    if (base != 0) {
        uint64_t value;
        int count;
        bool overflow;
        p = read_digits(p + 2, base, UINT64_MAX, &value, &count, &overflow);
        if (overflow) {
            raise_error("Overflow");
            return false;
        }
        if (count == 0 || *skip_blanks(p) != 0) return false;
        double r = double(value);
        *out = negative ? -r : r;
        return true;
    }

    DecimalText d;
    p = read_decimal(p, &d);
    if (!d.ok || *skip_blanks(p) != 0) return false;
    if (d.scale > SCALE_LIMIT) {
        raise_error("Overflow");
        return false;
    }
    if (d.scale < -SCALE_LIMIT) return true;
    double r = scale_by_ten(double(d.mantissa), d.scale);
    if (std::isinf(r)) {
        raise_error("Overflow");
        return false;
    }
    *out = negative ? -r : r;
    return true;
}

bool store_text(void* slot, int type, const char* text) {
    if (type == VT_STRING) {
        store_value(slot, type, make_string(text, uint32_t(std::strlen(text))));
        return !error_state.error_pending;
    }
    if (!is_numeric_type(type)) return false;
    if (is_integer_type(type)) {
        IntegerText t = parse_integer_text(text);
        if (!t.ok || error_state.error_pending) return false;
        if (t.is_integer) {
            store_value(slot, type, make_integer(t.value, VT_INT64));
            return !error_state.error_pending;
        }
    }
    double r;
    if (!parse_real_text(text, &r) || error_state.error_pending) return false;
    store_value(slot, type, make_real(r));
    return !error_state.error_pending;
}
