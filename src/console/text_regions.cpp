// The @n region argument and the SCREEN(row,col[,attr]) function.
#include "console/text_regions.h"

#include "console/console.h"
#include "console/framebuffer.h"
#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"

TextWindow* text_region_lookup(Token*& cursor) {
    if (cursor->kind != '@') { raise_error("Expected @"); return nullptr; }
    cursor++;
    int64_t n = evaluate_integer(cursor);
    if (error_state.error_pending) return nullptr;
    if (n < 0 || n > 7) { raise_error("Illegal function call"); return nullptr; }
    TextWindow* r = &console.regions[n];
    if (!r->defined) { raise_error("Window not defined"); return nullptr; }
    return r;
}

void screen_function(Token*& cursor, Value& out) {
    if (cursor->kind != '(') { raise_error("Syntax error"); return; }
    cursor++;
    int64_t row, column, attribute = 0;
    if (!integer_argument(cursor, &row) || !expect_comma(cursor) || !integer_argument(cursor, &column)) return;
    if (cursor->kind == ',') {
        cursor++;
        if (!integer_argument(cursor, &attribute)) return;
    }
    if (!expect_close(cursor)) return;
    if (row < 1 || row > screen_rows() || column < 1 || column > screen_columns()) {
        raise_error("Illegal function call");
        return;
    }
    int64_t code = attribute ? 7 : console.shadow[row - 1][column - 1];
    out = make_integer(code, VT_INTEGER);
}
