// The PRINT family: PRINT and its forms, WRITE, TAB and SPC.
#pragma once
#include <cstdint>
#include "eval/value.h"
#include "program/token.h"

// A value as PRINT shows it: strings as they are, numbers with a leading
// sign or space and a trailing space.
void print_value(const Value& value);

// PRINT [#n,|@n,] items | USING ... | WRAP ... | JUSTIFY ...
void stmt_print(Token*& cursor);
// PRINT USING: the cursor stands on USING; the output target is already set.
void print_using(Token*& cursor);
// PRINT WRAP and PRINT JUSTIFY: the cursor stands on the WRAP or JUSTIFY name.
void print_wrapped(Token*& cursor, bool justify);
// WRITE [#n,] values
void stmt_write(Token*& cursor);

// The string results of TAB(n) and SPC(n): the cursor stands on '('.
void function_tab(Token*& cursor, Value& out);
void function_spc(Token*& cursor, Value& out);
