// The built-in functions and system values registered in the tables of
// builtins.cpp. A function's cursor stands on '('; it leaves the cursor after
// ')'. A system value's cursor stands after its name.
#pragma once
#include "eval/builtins.h"
#include "eval/value.h"
#include "program/token.h"

// Numbers (functions_numeric.cpp). The real_ ones are functions of one
// number (see RealFunction).
void real_sqr(double x, Value& out);
void real_sin(double x, Value& out);
void real_cos(double x, Value& out);
void real_tan(double x, Value& out);
void real_atn(double x, Value& out);
void real_log(double x, Value& out);
void real_exp(double x, Value& out);
// The values of SQR (of a number not negative), SIN and COS, as DOUBLEs;
// ATN, LOG and EXP have theirs in their kernels (atn_kernel, log_kernel and
// exp_kernel, which raise errors outside their domains).
double sqr_value(double x);
double sin_value(double x);
double cos_value(double x);
void function_abs(Token*& cursor, Value& out);
void real_sgn(double x, Value& out);
void function_int(Token*& cursor, Value& out);
void function_fix(Token*& cursor, Value& out);
void real_cint(double x, Value& out);
void real_csng(double x, Value& out);
void real_cdbl(double x, Value& out);

// The random generator (random.cpp).
void function_rnd(Token*& cursor, Value& out);
void value_rnd(Token*& cursor, Value& out);

// Strings (functions_string.cpp).
extern const ArgumentShape shape_len;
extern const ArgumentShape shape_asc;
extern const ArgumentShape shape_chr;
extern const ArgumentShape shape_left;
extern const ArgumentShape shape_right;
extern const ArgumentShape shape_mid;
void function_instr(Token*& cursor, Value& out);
// Where t occurs in s from start (at least 1) on, as INSTR finds it; 0 for nowhere.
int64_t instr_position(int64_t start, const char* s, uint32_t s_length, const char* t, uint32_t t_length);
void function_lcase(Token*& cursor, Value& out);
void function_ucase(Token*& cursor, Value& out);
void function_string(Token*& cursor, Value& out);
void function_space(Token*& cursor, Value& out);

// Numbers to text and back, and numbers packed into strings
// (functions_conversion.cpp).
extern const ArgumentShape shape_str;
extern const ArgumentShape shape_val;
void function_hex(Token*& cursor, Value& out);
void function_oct(Token*& cursor, Value& out);
void function_mki(Token*& cursor, Value& out);
void function_mks(Token*& cursor, Value& out);
void function_mkd(Token*& cursor, Value& out);
void function_cvi(Token*& cursor, Value& out);
void function_cvs(Token*& cursor, Value& out);
void function_cvd(Token*& cursor, Value& out);

// Time, keyboard and system (functions_system.cpp).
void function_timer(Token*& cursor, Value& out);
void function_fre(Token*& cursor, Value& out);
void function_commandlinearg(Token*& cursor, Value& out);
void value_timer(Token*& cursor, Value& out);
void value_time(Token*& cursor, Value& out);
void value_date(Token*& cursor, Value& out);
void value_inkey(Token*& cursor, Value& out);
void value_lomem(Token*& cursor, Value& out);
void value_himem(Token*& cursor, Value& out);
void value_freebot(Token*& cursor, Value& out);
void value_freetop(Token*& cursor, Value& out);

// Classic hardware and the environment (functions_machine.cpp).
void function_inp(Token*& cursor, Value& out);
void function_stick(Token*& cursor, Value& out);
void function_strig(Token*& cursor, Value& out);
void function_environ(Token*& cursor, Value& out);
void value_erdev(Token*& cursor, Value& out);
void value_erdev_string(Token*& cursor, Value& out);

// INPUT$ (console/input.cpp).
void function_input_string(Token*& cursor, Value& out);
