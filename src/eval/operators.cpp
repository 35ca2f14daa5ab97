// Arithmetic, logical, relational and power operators. Integer arithmetic
// stays in 64 bits until it overflows, then falls back to doubles.
#include "eval/operators.h"

#include <cmath>
#include <cstring>

#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "program/dialect.h"
#include "program/token.h"

Value concatenate(const Value& a, const Value& b) {
    uint64_t total = static_cast<uint64_t>(a.length) + b.length;
    if (total > UINT32_MAX) { raise_error("Out of string space"); return make_string("", 0); }
    char* p = alloc_string(total);
    if (!p) return make_string("", 0);
    if (a.length) std::memmove(p, a.text, a.length);
    if (b.length) std::memmove(p + a.length, b.text, b.length);
    return make_string(p, static_cast<uint32_t>(total));
}

namespace {

// What the classic dialect goes on with after a division by zero or an
// overflow: the classic interpreter's largest number (its floating formats
// end just below 2^127) with the sign of x, positive for zero, as the type's
// nearest value.
double largest_with_sign(ValueType t, double x) {
    double largest = t == VT_SINGLE ? 1.7014117331926443e38 : 1.7014118346046923e38;
    return std::signbit(x) ? -largest : largest;
}

Value integer_division(uint8_t op, const Value& a, const Value& b) {
    int64_t x = value_to_integer(a);
    if (error_state.error_pending) return make_integer(0);
    int64_t y = value_to_integer(b);
    if (error_state.error_pending) return make_integer(0);
    if (y == 0) {
        if (arithmetic_fault_goes_on("Division by zero"))
            return make_real(largest_with_sign(VT_SINGLE, x < 0 ? -1 : 1), VT_SINGLE);
        return make_integer(0);
    }
    if (x == INT64_MIN && y == -1) { raise_error("Overflow"); return make_integer(0); }
    return make_integer(op == '\\' ? x / y : x % y);
}

Value integer_arithmetic(uint8_t op, int64_t x, int64_t y) {
    int64_t r;
    bool overflow;
    switch (op) {
    case '+': overflow = __builtin_add_overflow(x, y, &r); break;
    case '-': overflow = __builtin_sub_overflow(x, y, &r); break;
    default: overflow = __builtin_mul_overflow(x, y, &r); break;
    }
    if (!overflow) return make_integer(r);
    double dx = static_cast<double>(x), dy = static_cast<double>(y);
    double d = op == '+' ? dx + dy : op == '-' ? dx - dy : dx * dy;
    return make_real(d, VT_DOUBLE);
}

Value real_arithmetic(uint8_t op, ValueType t, double x, double y) {
    double r;
    switch (op) {
    case '+': r = x + y; break;
    case '-': r = x - y; break;
    case '*': r = x * y; break;
    default:
        if (y == 0.0) {
            bool negative = std::signbit(x) != std::signbit(y) && x != 0.0;
            if (arithmetic_fault_goes_on("Division by zero")) return make_real(largest_with_sign(t, negative ? -1 : 1), t);
            return make_real(0.0, t);
        }
        r = x / y;
        break;
    }
    if (t == VT_SINGLE) r = static_cast<double>(static_cast<float>(r));
    if (std::isinf(r) || std::isnan(r)) {
        if (arithmetic_fault_goes_on("Overflow")) return make_real(largest_with_sign(t, r), t);
        return make_real(0.0, t);
    }
    return make_real(r, t);
}

}  // namespace

void negate_value(Value& v) {
    if (is_integer_type(v.type)) {
        if (v.int_value == INT64_MIN) { raise_error("Overflow"); return; }
        v.int_value = -v.int_value;
    } else if (is_real_type(v.type)) {
        v.real_value = -v.real_value;
    } else {
        raise_error("Type mismatch");
    }
}

Value arithmetic_operator(uint8_t op, const Value& a, const Value& b) {
    bool a_string = a.type == VT_STRING, b_string = b.type == VT_STRING;
    if (op == '+' && a_string && b_string) return concatenate(a, b);
    if (a_string || b_string) { raise_error("Type mismatch"); return make_integer(0); }
    if (op == '\\' || op == KW_MOD) return integer_division(op, a, b);
    ValueType t = a.type > b.type ? a.type : b.type;
    if (op == '/' && t < VT_SINGLE) t = VT_SINGLE;
    if (is_integer_type(t)) return integer_arithmetic(op, a.int_value, b.int_value);
    return real_arithmetic(op, t, value_to_real(a), value_to_real(b));
}

Value add_values(const Value& a, const Value& b) { return arithmetic_operator('+', a, b); }

Value logical_operator(uint8_t op, const Value& a, const Value& b) {
    int64_t x = value_to_integer(a);
    if (error_state.error_pending) return make_integer(0);
    int64_t y = value_to_integer(b);
    if (error_state.error_pending) return make_integer(0);
    switch (op) {
    case KW_AND: return make_integer(x & y);
    case KW_OR: return make_integer(x | y);
    case KW_XOR: return make_integer(x ^ y);
    case KW_EQV: return make_integer(x ^ ~y);
    default: return make_integer(~x | y);  // IMP
    }
}

int compare_texts(const char* a, uint32_t a_length, const char* b, uint32_t b_length) {
    uint32_t n = a_length < b_length ? a_length : b_length;
    int c = n ? std::memcmp(a, b, n) : 0;
    if (c) return c < 0 ? -1 : 1;
    if (a_length == b_length) return 0;
    return a_length < b_length ? -1 : 1;
}

namespace {

// An integer against a real; exact when the integer is beyond 2^53.
int compare_integer_real(const Value& integer, double real) {
    int64_t i = integer.int_value;
    bool large = i > (1LL << 53) || i < -(1LL << 53);
    if (integer.type == VT_INT64 && large) {
        if (real >= 9223372036854775808.0) return -1;
        if (real < -9223372036854775808.0) return 1;
        double t = std::trunc(real);
        int64_t ti = static_cast<int64_t>(t);
        if (i != ti) return i < ti ? -1 : 1;
        double fraction = real - t;
        return fraction > 0 ? -1 : (fraction < 0 ? 1 : 0);
    }
    return order_of(static_cast<double>(i), real);
}

}  // namespace

int compare_values(const Value& a, const Value& b) {
    bool a_string = a.type == VT_STRING, b_string = b.type == VT_STRING;
    if (a_string && b_string) return compare_texts(a.text, a.length, b.text, b.length);
    if (a_string || b_string) { raise_error("Type mismatch"); return 0; }
    if (is_integer_type(a.type) && is_integer_type(b.type))
        return order_of(a.int_value, b.int_value);
    if ((is_real_type(a.type) && std::isnan(a.real_value)) || (is_real_type(b.type) && std::isnan(b.real_value))) {
        raise_error("Illegal function call");
        return 0;
    }
    if (is_real_type(a.type) && is_real_type(b.type)) return order_of(a.real_value, b.real_value);
    if (is_integer_type(a.type)) return compare_integer_real(a, b.real_value);
    return -compare_integer_real(b, a.real_value);
}

Value relation_operator(Relation relation, const Value& a, const Value& b) {
    int c = compare_values(a, b);
    if (error_state.error_pending) return make_integer(0);
    return make_integer(relation_holds(relation, c) ? -1 : 0);
}

namespace {

// The largest exponent taken by repeated squaring; beyond it, and for a
// fraction, the power goes through the logarithm.
constexpr double LARGEST_SQUARED_EXPONENT = LARGEST_WHOLE_EXPONENT;

}  // namespace

// The first factor is b itself rather than 1 * b, and no square follows
// the last bit: the same products in the same order, so the same bits.
double whole_power(double b, uint64_t n) {
    while (!(n & 1)) {
        b *= b;
        n >>= 1;
    }
    double r = b;
    while (n >>= 1) {
        b *= b;
        if (n & 1) r *= b;
    }
    return r;
}

namespace {

// An overflow is an error, or in the classic dialect a message and the
// largest number of the result's sign.
double finite_or_overflow(double r) {
    if (std::isinf(r) || std::isnan(r))
        return arithmetic_fault_goes_on("Overflow") ? largest_with_sign(VT_DOUBLE, r) : 0.0;
    return r;
}

}  // namespace

double power_values(double b, double e) {
    if (e == 0.0) return 1.0;
    if (b == 0.0) {
        if (e > 0) return 0.0;
        return arithmetic_fault_goes_on("Division by zero") ? largest_with_sign(VT_DOUBLE, 1) : 0.0;
    }
    // Within the bound the cast is exact for a whole number, and a NaN fails
    // the bound; no floor is needed to find a fraction.
    double magnitude = std::fabs(e);
    if (magnitude <= LARGEST_SQUARED_EXPONENT &&
        static_cast<double>(static_cast<uint64_t>(magnitude)) == magnitude) {
        double r = whole_power(b, static_cast<uint64_t>(magnitude));
        return finite_or_overflow(e < 0 ? 1.0 / r : r);
    }
    if (b < 0) { raise_error("Illegal function call"); return 0.0; }
    double l = log_kernel(b);
    if (error_state.error_pending) return 0.0;
    double r = exp_kernel(l * e);
    if (error_state.error_pending) return 0.0;
    return finite_or_overflow(r);
}

Value power_operator(const Value& base, const Value& exponent) {
    if (!is_numeric_type(base.type) || !is_numeric_type(exponent.type)) {
        raise_error("Type mismatch");
        return make_real(0.0);
    }
    double b = value_to_real(base);
    // A positive whole exponent with an integer tag, as the 2 of A^2 has,
    // is already the count of factors; a zero base keeps the rule below.
    double r;
    if (is_integer_type(exponent.type) && exponent.int_value > 0 &&
        exponent.int_value <= static_cast<int64_t>(LARGEST_SQUARED_EXPONENT) && b != 0.0)
        r = finite_or_overflow(whole_power(b, static_cast<uint64_t>(exponent.int_value)));
    else
        r = power_values(b, value_to_real(exponent));
    // The classic dialect's power of two numbers that are not DOUBLE is a
    // SINGLE, which overflows at its own range.
    if (!classic_mode || base.type == VT_DOUBLE || exponent.type == VT_DOUBLE || error_state.error_pending)
        return make_real(r);
    float f = static_cast<float>(r);
    if (std::isinf(f) && arithmetic_fault_goes_on("Overflow")) return make_real(largest_with_sign(VT_SINGLE, r), VT_SINGLE);
    return make_real(f, VT_SINGLE);
}
