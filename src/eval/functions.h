// The built-in functions and system values registered in the tables of
// builtins.cpp. A function's cursor stands on '('; it leaves the cursor after
// ')'. A system value's cursor stands after its name.
#pragma once
#include "eval/value.h"
#include "program/token.h"

// Numbers (functions_numeric.cpp).
void function_sqr(Token*& cursor, Value& out);
void function_sin(Token*& cursor, Value& out);
void function_cos(Token*& cursor, Value& out);
void function_tan(Token*& cursor, Value& out);
void function_atn(Token*& cursor, Value& out);
void function_log(Token*& cursor, Value& out);
void function_exp(Token*& cursor, Value& out);
void function_abs(Token*& cursor, Value& out);
void function_sgn(Token*& cursor, Value& out);
void function_int(Token*& cursor, Value& out);
void function_fix(Token*& cursor, Value& out);
void function_cint(Token*& cursor, Value& out);
void function_csng(Token*& cursor, Value& out);
void function_cdbl(Token*& cursor, Value& out);

// The random generator (random.cpp).
void function_rnd(Token*& cursor, Value& out);
void value_rnd(Token*& cursor, Value& out);

// Strings (functions_string.cpp).
void function_len(Token*& cursor, Value& out);
void function_asc(Token*& cursor, Value& out);
void function_chr(Token*& cursor, Value& out);
void function_left(Token*& cursor, Value& out);
void function_right(Token*& cursor, Value& out);
void function_mid(Token*& cursor, Value& out);
void function_instr(Token*& cursor, Value& out);
void function_lcase(Token*& cursor, Value& out);
void function_ucase(Token*& cursor, Value& out);
void function_string(Token*& cursor, Value& out);
void function_space(Token*& cursor, Value& out);

// Numbers to text and back, and numbers packed into strings
// (functions_conversion.cpp).
void function_str(Token*& cursor, Value& out);
void function_val(Token*& cursor, Value& out);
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

// INPUT$ (console/input.cpp).
void function_input_string(Token*& cursor, Value& out);
