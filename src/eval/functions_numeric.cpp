// The numeric functions: SQR, SIN, COS, TAN, ATN, LOG, EXP, ABS, SGN, INT,
// FIX, CINT, CSNG and CDBL.
#include <cmath>

#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/functions.h"
#include "eval/math_kernels.h"
#include "exec/error_state.h"
#include "program/dialect.h"

namespace {

constexpr double TWO_POW_53 = 9007199254740992.0;

// The result of SQR, SIN, COS, TAN, ATN, LOG and EXP: a DOUBLE, or in the
// classic dialect a SINGLE, as the classic interpreter computed them.
Value transcendental_result(double r) {
    return classic_mode ? make_real(static_cast<float>(r), VT_SINGLE) : make_real(r);
}

// INT and FIX of a real: a DOUBLE, or in the classic dialect the
// argument's own type.
Value whole_result(double r, const Value& argument) {
    return make_real(r, classic_mode ? static_cast<ValueType>(argument.type) : VT_DOUBLE);
}

}  // namespace

double sqr_value(double x) { return x == 0 ? 0.0 : sqr_kernel(x); }

double sin_value(double x) { return sine_cosine(x).sine; }
double cos_value(double x) { return sine_cosine(x).cosine; }

void real_sqr(double x, Value& out) {
    if (x < 0) { raise_error("Illegal function call"); return; }
    out = transcendental_result(sqr_value(x));
}

void real_sin(double x, Value& out) { out = transcendental_result(sin_value(x)); }
void real_cos(double x, Value& out) { out = transcendental_result(cos_value(x)); }

void real_tan(double x, Value& out) {
    double s, c;
    sin_cos_kernel(x, &s, &c);
    if (c == 0) { raise_error("Overflow"); return; }
    out = transcendental_result(s / c);
}

void real_atn(double x, Value& out) {
    out = transcendental_result(atn_kernel(x));
}

void real_log(double x, Value& out) {
    double r = log_kernel(x);
    if (!error_state.error_pending) out = transcendental_result(r);
}

void real_exp(double x, Value& out) {
    double r = exp_kernel(x);
    if (!error_state.error_pending) out = transcendental_result(r);
}

void function_abs(Token*& cursor, Value& out) {
    Value v;
    if (!numeric_form(cursor, &v)) return;
    if (is_integer_type(v.type)) {
        // The lowest 64-bit integer has no positive counterpart, so negating it would overflow.
        if (v.int_value == INT64_MIN) { raise_error("Overflow"); return; }
        out = make_integer(v.int_value < 0 ? -v.int_value : v.int_value);
        return;
    }
    out = make_real(std::fabs(v.real_value));
}

void real_sgn(double x, Value& out) {
    // A NaN fails both comparisons and therefore gives 0.
    out = make_integer(x > 0 ? 1 : (x < 0 ? -1 : 0), VT_INTEGER);
}

void function_int(Token*& cursor, Value& out) {
    Value v;
    if (!numeric_form(cursor, &v)) return;
    if (is_integer_type(v.type)) { out = make_integer(v.int_value); return; }
    double x = v.real_value;
    // Beyond 2^53 every double is whole already.
    out = whole_result(std::fabs(x) >= TWO_POW_53 || std::isnan(x) ? x : std::floor(x), v);
}

void function_fix(Token*& cursor, Value& out) {
    Value v;
    if (!numeric_form(cursor, &v)) return;
    if (is_integer_type(v.type)) { out = make_integer(v.int_value); return; }
    double x = v.real_value;
    out = whole_result(std::copysign(std::floor(std::fabs(x)), x), v);
}

void real_cint(double x, Value& out) {
    int64_t n = real_to_integer(x);
    if (error_state.error_pending) return;
    // The conversion accepts 64-bit values, so the 16-bit range has to be tested separately: 32768
    // is refused here.
    if (n < -32768 || n > 32767) { raise_error("Overflow"); return; }
    out = make_integer(n, VT_INTEGER);
}

void real_csng(double x, Value& out) {
    float f = static_cast<float>(x);
    // A double too large for a single, such as 1E39, becomes infinite in the cast and is refused.
    // A NaN is refused by the same test, while very small values may pass as zero.
    if (!std::isfinite(f)) { raise_error("Overflow"); return; }
    out = make_real(f, VT_SINGLE);
}

void real_cdbl(double x, Value& out) {
    out = make_real(x);
}
