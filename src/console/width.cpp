// WIDTH: the screen's line length, and the accepted forms for files and
// devices, whose lines are not cut here.
#include "console/console.h"
#include "console/console_statements.h"
#include "eval/arguments.h"
#include "eval/builtins.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "files/channels.h"

namespace {

bool width_value(Token*& cursor, int64_t* n) {
    *n = evaluate_integer(cursor);
    if (error_state.error_pending) return false;
    if (*n < 1 || *n > 255) { raise_error("Illegal function call"); return false; }
    return true;
}

// A new line length clears the screen, as switching between 40 and 80
// columns did.
void set_screen_width(int64_t n) {
    uint32_t limit = static_cast<uint32_t>(n) >= screen_columns() ? 0 : static_cast<uint32_t>(n);
    if (limit == console.width_limit) return;
    console.width_limit = limit;
    console_clear_all();
}

// "SCRN:" names the screen; every other device (LPT1:, COM1: ...) is accepted.
bool names_screen(const Value& device) {
    static const char screen[] = "SCRN:";
    if (device.length != 5) return false;
    for (int i = 0; i < 5; i++) {
        char c = device.text[i];
        if ((c >= 'a' && c <= 'z' ? c - 32 : c) != screen[i]) return false;
    }
    return true;
}

}  // namespace

// WIDTH columns[, rows] | WIDTH "device", n | WIDTH #f, n | WIDTH LPRINT n.
void stmt_width(Token*& cursor) {
    cursor++;
    int64_t n;
    if (cursor->kind == '#') {
        if (!resolve_channel(cursor, true) || !expect_comma(cursor)) return;
        width_value(cursor, &n);
        return;
    }
    if (cursor->kind == KW_LPRINT) {
        cursor++;
        width_value(cursor, &n);
        return;
    }
    if (cursor->kind == TK_STRING) {
        Value device;
        if (!string_argument(cursor, &device) || !expect_comma(cursor) || !width_value(cursor, &n)) return;
        if (names_screen(device)) set_screen_width(n);
        return;
    }
    if (cursor->kind != ',') {
        if (!width_value(cursor, &n)) return;
    } else {
        n = 0;
    }
    // The rows of the classic screens (25, 30, 43, 50, 60) are accepted;
    // the screen keeps the rows of its size.
    if (cursor->kind == ',') {
        cursor++;
        int64_t rows = evaluate_integer(cursor);
        if (error_state.error_pending) return;
        if (rows < 1 || rows > 255) { raise_error("Illegal function call"); return; }
    }
    if (n) set_screen_width(n);
}
