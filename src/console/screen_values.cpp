// CSRLIN, POS and the screen-size system values.
#include "console/screen_values.h"

#include <cstdint>

#include "console/console.h"
#include "console/framebuffer.h"
#include "eval/arguments.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"

void value_csrlin(Token*&, Value& out) {
    int64_t top = effective_text_area().top;
    out = make_integer(static_cast<int64_t>(console.cursor_row) - top + 1);
}

// The console cursor even while PRINT writes to a file or a region.
void function_pos(Token*& cursor, Value& out) {
    if (!expect_open(cursor)) return;
    Value ignored;
    evaluate(cursor, ignored, 1);
    if (error_state.error_pending || !expect_close(cursor)) return;
    int64_t left = console.window_active ? console.window_left : 0;
    out = make_integer(static_cast<int64_t>(console.cursor_column) - left + 1);
}

void value_txtmaxx(Token*&, Value& out) { out = make_integer(screen_columns()); }
void value_txtmaxy(Token*&, Value& out) { out = make_integer(screen_rows()); }
void value_gramaxx(Token*&, Value& out) { out = make_integer(static_cast<int64_t>(framebuffer.width) - 1); }
void value_gramaxy(Token*&, Value& out) { out = make_integer(static_cast<int64_t>(framebuffer.height) - 1); }
void value_grapitch(Token*&, Value& out) { out = make_integer(framebuffer.pitch); }
void value_scrnadr(Token*&, Value& out) { out = make_integer(static_cast<int64_t>(reinterpret_cast<uintptr_t>(framebuffer.pixels))); }
