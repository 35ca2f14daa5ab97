// User-defined functions (DEF FN).
#pragma once
#include "eval/value.h"
#include "program/token.h"

// A call of FNname or FNname(args); the cursor stands on the name.
void call_user_function(Token*& cursor, Value& out);
// Forgets every definition (RUN).
void clear_user_functions();
void stmt_def(Token*& cursor);
