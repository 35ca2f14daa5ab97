// The INPUT family: INPUT and LINE INPUT from the keyboard (and, once file
// channels exist, from a channel), and the keyboard side of INPUT$.
#pragma once
#include "eval/value.h"
#include "program/token.h"

// INPUT [prompt; | prompt,] var [, var ...]
void stmt_input(Token*& cursor);
// LINE INPUT [prompt[;]] var$; the LINE keyword otherwise is graphics.
void stmt_line(Token*& cursor);
// INPUT$(count [, [#]n]); the cursor stands on '('.
void function_input_string(Token*& cursor, Value& out);
