// The functions of classic listings that read hardware this machine does
// not have, with the results such a machine gave: INP, STICK, STRIG, ERDEV
// and ERDEV$; and ENVIRON$, which reads this process's environment.
#include <cstring>

#include "eval/arguments.h"
#include "eval/builtins.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/functions.h"
#include "exec/error_state.h"
#include "platform/platform.h"

namespace {

// (n) with n from 0 to high; false after an error.
bool small_argument(Token*& cursor, int64_t high) {
    int64_t n;
    if (!expect_open(cursor) || !integer_argument(cursor, &n) || !expect_close(cursor)) return false;
    if (n < 0 || n > high) { raise_error("Illegal function call"); return false; }
    return true;
}

}  // namespace

// INP(port): an unconnected port reads all ones.
void function_inp(Token*& cursor, Value& out) {
    if (small_argument(cursor, 65535)) out = make_integer(255, VT_INTEGER);
}

// STICK(n), n 0 to 3: no joystick, so its coordinates stay 0.
void function_stick(Token*& cursor, Value& out) {
    if (small_argument(cursor, 3)) out = make_integer(0, VT_INTEGER);
}

// STRIG(n), n 0 to 7: no trigger is ever pressed.
void function_strig(Token*& cursor, Value& out) {
    if (small_argument(cursor, 7)) out = make_integer(0, VT_INTEGER);
}

// ENVIRON$(name$) the value of a variable, ENVIRON$(n) the n-th
// "name=value" entry; an empty string when there is none.
void function_environ(Token*& cursor, Value& out) {
    Value v;
    if (!expect_open(cursor)) return;
    evaluate(cursor, v, 1);
    if (error_state.error_pending || !expect_close(cursor)) return;
    const char* text = nullptr;
    if (v.type == VT_STRING) {
        char name[256];
        uint32_t n = v.length < sizeof name - 1 ? v.length : static_cast<uint32_t>(sizeof name - 1);
        for (uint32_t i = 0; i < n; i++) {
            char c = v.text[i];
            name[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        }
        name[n] = 0;
        if (n) text = platform_environment_value(name);
    } else {
        int64_t n = value_to_integer(v);
        if (error_state.error_pending) return;
        if (n < 1 || n > 255) { raise_error("Illegal function call"); return; }
        text = platform_environment_entry(static_cast<int>(n));
    }
    if (!text) text = "";
    string_result(text, std::strlen(text), out);
}

// ERDEV and ERDEV$: no device has reported an error.
void value_erdev(Token*&, Value& out) { out = make_integer(0, VT_INTEGER); }
void value_erdev_string(Token*&, Value& out) { out = make_string("", 0); }
