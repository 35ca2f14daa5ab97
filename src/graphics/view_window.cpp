// VIEW (the graphics viewport), WINDOW (logical coordinates) and POINT.
#include <algorithm>

#include "console/console_statements.h"
#include "console/framebuffer.h"
#include "console/pending_scrolls.h"
#include "console/screen_watch.h"
#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "exec/error_state.h"
#include "graphics/graphics_state.h"
#include "graphics/graphics_statements.h"
#include "graphics/primitives.h"
#include "graphics/screen_modes.h"

namespace {

// [SCREEN] (x1,y1)-(x2,y2): the SCREEN flag and the four values as written.
bool read_corners(Token*& cursor, bool* screen, double* v) {
    *screen = cursor->kind == KW_SCREEN;
    if (*screen) cursor++;
    if (!expect_open(cursor) || !real_argument(cursor, &v[0]) || !expect_comma(cursor) ||
        !real_argument(cursor, &v[1]) || !expect_close(cursor))
        return false;
    if (cursor->kind != '-') { raise_error("Expected -"); return false; }
    cursor++;
    return expect_open(cursor) && real_argument(cursor, &v[2]) && expect_comma(cursor) &&
           real_argument(cursor, &v[3]) && expect_close(cursor);
}

void fill_rect(const ClipRect& r, uint32_t colour) {
    settle_pixels();
    fill_mode_rect(r.left, r.top, r.right, r.bottom, colour);
    note_screen_change();
}

// The one-pixel frame around the view, drawn only when it fits on screen.
void view_border(const ClipRect& v, uint32_t colour) {
    ClipRect s = screen_clip();
    if (v.left < 1 || v.top < 1 || v.right + 1 > s.right || v.bottom + 1 > s.bottom) return;
    int64_t l = v.left - 1, t = v.top - 1, r = v.right + 1, b = v.bottom + 1;
    draw_line_clipped(l, t, r, t, colour, s);
    draw_line_clipped(l, b, r, b, colour, s);
    draw_line_clipped(l, t, l, b, colour, s);
    draw_line_clipped(r, t, r, b, colour, s);
}

// ",[fill][,border]" after the view's corners; the view is already set.
void view_fill_and_border(Token*& cursor, const ClipRect& v) {
    if (cursor->kind != ',') return;
    cursor++;
    uint32_t colour;
    if (!is_statement_end(cursor) && cursor->kind != ',') {
        if (!colour_argument(cursor, &colour)) return;
        fill_rect(v, colour);
    }
    if (cursor->kind != ',') return;
    cursor++;
    if (colour_argument(cursor, &colour)) view_border(v, colour);
}

}  // namespace

void stmt_graphics_view(Token*& cursor) {
    if (cursor[1].kind == KW_PRINT) {
        stmt_view(cursor);
        return;
    }
    cursor++;
    GraphicsState& g = graphics_state;
    if (is_statement_end(cursor)) {
        g.view_active = g.view_screen = false;
        return;
    }
    bool screen;
    double v[4];
    if (!read_corners(cursor, &screen, v)) return;
    int64_t p[4];
    for (int i = 0; i < 4; i++) {
        p[i] = real_to_integer(v[i]);
        if (error_state.error_pending) return;
    }
    ClipRect r{std::min(p[0], p[2]), std::min(p[1], p[3]), std::max(p[0], p[2]), std::max(p[1], p[3])};
    ClipRect s = screen_clip();
    if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom || r.right > s.right || r.bottom > s.bottom) {
        raise_error("Illegal function call");
        return;
    }
    g.view_active = true;
    g.view_screen = screen;
    g.view_left = r.left;
    g.view_top = r.top;
    g.view_right = r.right;
    g.view_bottom = r.bottom;
    view_fill_and_border(cursor, r);
}

void stmt_window(Token*& cursor) {
    cursor++;
    GraphicsState& g = graphics_state;
    if (is_statement_end(cursor)) {
        g.window_active = g.window_screen = false;
        return;
    }
    bool screen;
    double v[4];
    if (!read_corners(cursor, &screen, v)) return;
    if (v[0] == v[2] || v[1] == v[3]) { raise_error("Illegal function call"); return; }
    g.window_active = true;
    g.window_screen = screen;
    g.window_x1 = v[0];
    g.window_y1 = v[1];
    g.window_x2 = v[2];
    g.window_y2 = v[3];
}

void function_point(Token*& cursor, Value& out) {
    double x, y;
    if (!expect_open(cursor) || !real_argument(cursor, &x) || !expect_comma(cursor) || !real_argument(cursor, &y) ||
        !expect_close(cursor))
        return;
    int64_t px, py;
    if (!map_point(x, y, &px, &py)) return;
    ClipRect c = drawing_clip();
    if (px < c.left || px > c.right || py < c.top || py > c.bottom) {
        out = make_integer(-1);
        return;
    }
    settle_pixels();
    uint32_t colour = read_mode_pixel(px, py) & 0xFFFFFF;
    if (screen_mode.number != NO_SCREEN_MODE) {
        // In a numbered mode the colour number is the attribute.
        int64_t attribute = attribute_of_colour(colour);
        out = make_integer(attribute >= 0 ? attribute : colour);
        return;
    }
    int64_t result = colour;
    for (int i = 15; i >= 0; i--)
        if (palette[i] == colour) result = i;
    out = make_integer(result);
}
