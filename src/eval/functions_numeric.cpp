// The numeric functions: SQR, SIN, COS, TAN, ATN, LOG, EXP, ABS, SGN, INT,
// FIX, CINT, CSNG and CDBL.
#include <cmath>

#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/functions.h"
#include "eval/math_kernels.h"
#include "exec/error_state.h"

namespace {

constexpr double TWO_POW_53 = 9007199254740992.0;

}  // namespace

void real_sqr(double x, Value& out) {
    if (x < 0) { raise_error("Illegal function call"); return; }
    out = make_real(x == 0 ? 0.0 : sqr_kernel(x));
}

void real_sin(double x, Value& out) {
    double s, c;
    sin_cos_kernel(x, &s, &c);
    out = make_real(s);
}

void real_cos(double x, Value& out) {
    double s, c;
    sin_cos_kernel(x, &s, &c);
    out = make_real(c);
}

void real_tan(double x, Value& out) {
    double s, c;
    sin_cos_kernel(x, &s, &c);
    if (c == 0) { raise_error("Overflow"); return; }
    out = make_real(s / c);
}

void real_atn(double x, Value& out) {
    out = make_real(atn_kernel(x));
}

void real_log(double x, Value& out) {
    double r = log_kernel(x);
    if (!error_state.error_pending) out = make_real(r);
}

void real_exp(double x, Value& out) {
    double r = exp_kernel(x);
    if (!error_state.error_pending) out = make_real(r);
}

void function_abs(Token*& cursor, Value& out) {
    Value v;
    if (!numeric_form(cursor, &v)) return;
    if (is_integer_type(v.type)) {
        if (v.int_value == INT64_MIN) { raise_error("Overflow"); return; }
        out = make_integer(v.int_value < 0 ? -v.int_value : v.int_value);
        return;
    }
    out = make_real(std::fabs(v.real_value));
}

void real_sgn(double x, Value& out) {
    out = make_integer(x > 0 ? 1 : (x < 0 ? -1 : 0), VT_INTEGER);
}

void function_int(Token*& cursor, Value& out) {
    Value v;
    if (!numeric_form(cursor, &v)) return;
    if (is_integer_type(v.type)) { out = make_integer(v.int_value); return; }
    double x = v.real_value;
    // Beyond 2^53 every double is whole already.
    out = make_real(std::fabs(x) >= TWO_POW_53 || std::isnan(x) ? x : std::floor(x));
}

void function_fix(Token*& cursor, Value& out) {
    Value v;
    if (!numeric_form(cursor, &v)) return;
    if (is_integer_type(v.type)) { out = make_integer(v.int_value); return; }
    double x = v.real_value;
    out = make_real(std::copysign(std::floor(std::fabs(x)), x));
}

void real_cint(double x, Value& out) {
    int64_t n = real_to_integer(x);
    if (error_state.error_pending) return;
    if (n < -32768 || n > 32767) { raise_error("Overflow"); return; }
    out = make_integer(n, VT_INTEGER);
}

void real_csng(double x, Value& out) {
    float f = static_cast<float>(x);
    if (!std::isfinite(f)) { raise_error("Overflow"); return; }
    out = make_real(f, VT_SINGLE);
}

void real_cdbl(double x, Value& out) {
    out = make_real(x);
}
