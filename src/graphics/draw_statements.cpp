// PSET, PRESET and LINE.
#include <utility>

#include "console/console.h"
#include "console/input.h"
#include "exec/error_state.h"
#include "graphics/graphics_state.h"
#include "graphics/graphics_statements.h"
#include "graphics/primitives.h"

namespace {

void set_last_point(int64_t x, int64_t y) {
    graphics_state.last_x = x;
    graphics_state.last_y = y;
}

void pixel_statement(Token*& cursor, uint32_t default_colour) {
    cursor++;
    ensure_last_point();
    int64_t x, y;
    uint32_t colour;
    if (!parse_point(cursor, &x, &y) || !read_colour(cursor, default_colour, &colour, false)) return;
    plot_pixel(x, y, colour);
    set_last_point(x, y);
}

void draw_box(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t colour, bool filled) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (!filled) {
        draw_line(x1, y1, x2, y1, colour);
        draw_line(x1, y2, x2, y2, colour);
        draw_line(x1, y1, x1, y2, colour);
        draw_line(x2, y1, x2, y2, colour);
        return;
    }
    // Rows outside the clip rectangle would draw nothing: skip them.
    ClipRect clip = drawing_clip();
    int64_t top = y1 > clip.top ? y1 : clip.top, bottom = y2 < clip.bottom ? y2 : clip.bottom;
    for (int64_t y = top; y <= bottom; y++) draw_line(x1, y, x2, y, colour);
}

}  // namespace

void stmt_pset(Token*& cursor) { pixel_statement(cursor, console.foreground); }

void stmt_preset(Token*& cursor) { pixel_statement(cursor, console.background); }

void stmt_graphics_line(Token*& cursor) {
    if (cursor[1].kind == KW_INPUT) {
        stmt_line(cursor);
        return;
    }
    cursor++;
    ensure_last_point();
    int64_t x1 = graphics_state.last_x, y1 = graphics_state.last_y, x2, y2;
    if (cursor->kind != '-' && !parse_point(cursor, &x1, &y1)) return;
    if (cursor->kind != '-') { raise_error("Expected -"); return; }
    cursor++;
    set_last_point(x1, y1);  // STEP in the end point counts from the start
    uint32_t colour;
    if (!parse_point(cursor, &x2, &y2) || !parse_colour(cursor, console.foreground, &colour)) return;
    if (cursor->kind == ',') {
        cursor++;
        bool filled = is_ident(cursor, "BF");
        if (!filled && !is_ident(cursor, "B")) { raise_error("Syntax Error"); return; }
        cursor++;
        draw_box(x1, y1, x2, y2, colour, filled);
    } else {
        draw_line(x1, y1, x2, y2, colour);
    }
    set_last_point(x2, y2);
}
