// The @n region argument of the window statements and PRINT @n, and the
// SCREEN(row, column[, attribute]) function, which the evaluator reads.
#pragma once
#include "eval/value.h"
#include "program/token.h"

struct TextWindow;

// The defined text region that @n names (n from 0 to 7); null, with the
// error raised, when there is none. The cursor stands on '@'.
TextWindow* text_region_lookup(Token*& cursor);
// The cursor stands on '(' after SCREEN.
void screen_function(Token*& cursor, Value& out);
