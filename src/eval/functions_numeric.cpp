// The numeric functions: SQR, SIN, COS, TAN, ATN, LOG, EXP, ABS, SGN, INT,
// FIX, CINT, CSNG and CDBL.
#include <cmath>

#include "eval/builtins.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/functions.h"
#include "eval/math_kernels.h"
#include "exec/error_state.h"

namespace {

constexpr double TWO_POW_53 = 9007199254740992.0;

}  // namespace

void function_sqr(Token*& cursor, Value& out) {
    double x;
    if (!real_form(cursor, &x)) return;
    if (x < 0) { raise_error("Illegal function call"); return; }
    out = make_real(x == 0 ? 0.0 : sqr_kernel(x));
}

void function_sin(Token*& cursor, Value& out) {
    double x, s, c;
    if (!real_form(cursor, &x)) return;
    sin_cos_kernel(x, &s, &c);
    out = make_real(s);
}

void function_cos(Token*& cursor, Value& out) {
    double x, s, c;
    if (!real_form(cursor, &x)) return;
    sin_cos_kernel(x, &s, &c);
    out = make_real(c);
}

void function_tan(Token*& cursor, Value& out) {
    double x, s, c;
    if (!real_form(cursor, &x)) return;
    sin_cos_kernel(x, &s, &c);
    if (c == 0) { raise_error("Overflow"); return; }
    out = make_real(s / c);
}

void function_atn(Token*& cursor, Value& out) {
    double x;
    if (!real_form(cursor, &x)) return;
    out = make_real(atn_kernel(x));
}

void function_log(Token*& cursor, Value& out) {
    double x;
    if (!real_form(cursor, &x)) return;
    double r = log_kernel(x);
    if (!error_state.error_pending) out = make_real(r);
}

void function_exp(Token*& cursor, Value& out) {
    double x;
    if (!real_form(cursor, &x)) return;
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

void function_sgn(Token*& cursor, Value& out) {
    double x;
    if (!real_form(cursor, &x)) return;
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

void function_cint(Token*& cursor, Value& out) {
    double x;
    if (!real_form(cursor, &x)) return;
    int64_t n = real_to_integer(x);
    if (error_state.error_pending) return;
    if (n < -32768 || n > 32767) { raise_error("Overflow"); return; }
    out = make_integer(n, VT_INTEGER);
}

void function_csng(Token*& cursor, Value& out) {
    double x;
    if (!real_form(cursor, &x)) return;
    float f = static_cast<float>(x);
    if (!std::isfinite(f)) { raise_error("Overflow"); return; }
    out = make_real(f, VT_SINGLE);
}

void function_cdbl(Token*& cursor, Value& out) {
    double x;
    if (!real_form(cursor, &x)) return;
    out = make_real(x);
}
