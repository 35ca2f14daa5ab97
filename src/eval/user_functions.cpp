// User-defined functions. Until DEF FN defines one, every call is of an
// undefined function.
#include "eval/user_functions.h"

#include "exec/error_state.h"

void call_user_function(Token*& cursor, Value& out) {
    (void)cursor;
    out = make_integer(0);
    raise_error("Undefined user function");
}

void clear_user_functions() {}
