// The console's queries as built-in names: CSRLIN, POS(x) and the screen
// sizes. All give INT64 values.
#pragma once
#include "eval/value.h"
#include "program/token.h"

void value_csrlin(Token*& cursor, Value& out);
void function_pos(Token*& cursor, Value& out);  // the cursor stands on '('
void value_txtmaxx(Token*& cursor, Value& out);
void value_txtmaxy(Token*& cursor, Value& out);
void value_gramaxx(Token*& cursor, Value& out);
void value_gramaxy(Token*& cursor, Value& out);
void value_grapitch(Token*& cursor, Value& out);
void value_scrnadr(Token*& cursor, Value& out);
