// The common cases of the numeric operators, decided in place. Both the
// token walker and the compiled expressions use them; whatever they leave
// goes to the general operators.
#pragma once
#include <cmath>
#include <cstdint>

#include "eval/data_arena.h"
#include "eval/operators.h"
#include "eval/value.h"
#include "program/token.h"

// A number as a double when the comparison in doubles is exact: not NaN
// (an error), not an INT64 beyond 2^53 (compared exactly elsewhere).
inline bool exact_double(const Value& v, double* d) {
    if (is_integer_type(v.type)) {
        if (v.type == VT_INT64 && (v.int_value > (1LL << 53) || v.int_value < -(1LL << 53))) return false;
        *d = static_cast<double>(v.int_value);
        return true;
    }
    if (!is_real_type(v.type) || std::isnan(v.real_value)) return false;
    *d = v.real_value;
    return true;
}

// A relation between two numbers decided in place: two integers, or two
// numbers that doubles compare exactly. Anything else is left to
// relation_operator.
[[gnu::always_inline]] inline bool compare_numbers(Relation relation, Value& out, const Value& right) {
    int c;
    double x, y;
    if (is_integer_type(out.type) && is_integer_type(right.type)) {
        c = order_of(out.int_value, right.int_value);
    } else if (exact_double(out, &x) && exact_double(right, &y)) {
        c = order_of(x, y);
    } else {
        return false;
    }
    out = make_integer(relation_holds(relation, c) ? -1 : 0);
    return true;
}

// How a pair of operand types combines: both integers, both reals, or an
// integer with a real on either side; and the wider type of the two. A
// fixed table indexed by the two tags, looked up once per operation.
enum TypePair : uint8_t { PAIR_OTHER, PAIR_INTEGERS, PAIR_REALS, PAIR_INTEGER_REAL, PAIR_REAL_INTEGER };
struct TypePairs {
    uint8_t kind[64];
    uint8_t wider[64];
    constexpr TypePairs() : kind{}, wider{} {
        for (int a = VT_INTEGER; a <= VT_DOUBLE; a++) {
            for (int b = VT_INTEGER; b <= VT_DOUBLE; b++) {
                bool ia = a <= VT_INT64, ib = b <= VT_INT64;
                kind[a * 8 + b] = ia && ib ? PAIR_INTEGERS : ia ? PAIR_INTEGER_REAL : ib ? PAIR_REAL_INTEGER : PAIR_REALS;
                wider[a * 8 + b] = static_cast<uint8_t>(a > b ? a : b);
            }
        }
    }
};
inline constexpr TypePairs type_pairs;

// The numeric cases of + - * / \ MOD computed in place, with the general
// operators' types: two integers give an INT64 (and / a SINGLE), otherwise
// the wider operand's real type. Anything else is left to the general
// operators: strings, a result that would be an error or overflow an
// integer, and \ and MOD of a real, which round it first.
[[gnu::always_inline]] inline bool combine_numbers(uint8_t op, Value& out, const Value& right) {
    unsigned pair = (out.type & 7u) * 8 + (right.type & 7u);
    double x, y;
    switch (type_pairs.kind[pair]) {
    case PAIR_INTEGERS: {
        int64_t a = out.int_value, b = right.int_value, r;
        bool overflow;
        switch (op) {
        case '+': overflow = __builtin_add_overflow(a, b, &r); break;
        case '-': overflow = __builtin_sub_overflow(a, b, &r); break;
        case '*': overflow = __builtin_mul_overflow(a, b, &r); break;
        case '\\':
        case KW_MOD:
            if (!integer_division_defined(a, b)) return false;
            out = make_integer(op == '\\' ? a / b : a % b);
            return true;
        default: {  // '/'
            if (b == 0) return false;
            double q = static_cast<double>(static_cast<float>(static_cast<double>(a) / static_cast<double>(b)));
            if (std::isinf(q)) return false;
            out = make_real(q, VT_SINGLE);
            return true;
        }
        }
        if (overflow) return false;
        out = make_integer(r);
        return true;
    }
    case PAIR_REALS: x = out.real_value; y = right.real_value; break;
    case PAIR_INTEGER_REAL: x = static_cast<double>(out.int_value); y = right.real_value; break;
    case PAIR_REAL_INTEGER: x = out.real_value; y = static_cast<double>(right.int_value); break;
    default: return false;
    }
    double r;
    switch (op) {
    case '+': r = x + y; break;
    case '-': r = x - y; break;
    case '*': r = x * y; break;
    case '/': if (y == 0.0) return false; r = x / y; break;
    default: return false;
    }
    ValueType t = static_cast<ValueType>(type_pairs.wider[pair]);
    if (t == VT_SINGLE) r = static_cast<double>(static_cast<float>(r));
    if (std::isinf(r) || std::isnan(r)) return false;
    out = make_real(r, t);
    return true;
}
