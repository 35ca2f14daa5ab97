// Logical coordinates: WINDOW and VIEW mapping, [STEP](x,y) points and the
// colour arguments the drawing statements share.
#include "console/console_statements.h"
#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "graphics/graphics_state.h"
#include "graphics/primitives.h"
#include "graphics/screen_modes.h"

namespace {

bool add_checked(int64_t a, int64_t b, int64_t* out) {
    if (__builtin_add_overflow(a, b, out)) { raise_error("Overflow"); return false; }
    return true;
}

// The share of a logical span scaled onto a pixel span, rounded.
bool scale_onto(double offset, double span, int64_t pixels, int64_t* out) {
    *out = real_to_integer(offset / span * static_cast<double>(pixels));
    return !error_state.error_pending;
}

}  // namespace

bool map_point(double x, double y, int64_t* px, int64_t* py) {
    const GraphicsState& g = graphics_state;
    ClipRect target = g.view_active ? ClipRect{g.view_left, g.view_top, g.view_right, g.view_bottom} : screen_clip();
    if (g.window_active) {
        double y_offset = g.window_screen ? y - g.window_y1 : g.window_y2 - y;
        int64_t sx, sy;
        return scale_onto(x - g.window_x1, g.window_x2 - g.window_x1, target.right - target.left, &sx) &&
               scale_onto(y_offset, g.window_y2 - g.window_y1, target.bottom - target.top, &sy) &&
               add_checked(target.left, sx, px) && add_checked(target.top, sy, py);
    }
    *px = real_to_integer(x);
    if (error_state.error_pending) return false;
    *py = real_to_integer(y);
    if (error_state.error_pending) return false;
    if (g.view_active && !g.view_screen) return add_checked(*px, g.view_left, px) && add_checked(*py, g.view_top, py);
    return true;
}

bool parse_point(Token*& cursor, int64_t* px, int64_t* py) {
    // Mode 0 is the text screen of classic listings: it has no pixels.
    if (screen_mode.number == 0) { raise_error("Illegal function call"); return false; }
    bool step = cursor->kind == KW_STEP;
    if (step) cursor++;
    double x, y;
    if (!expect_open(cursor) || !real_argument(cursor, &x) || !expect_comma(cursor) || !real_argument(cursor, &y) ||
        !expect_close(cursor))
        return false;
    if (!step) return map_point(x, y, px, py);
    const GraphicsState& g = graphics_state;
    int64_t dx, dy;
    if (g.window_active) {
        // The offset in window units, as pixels: the image of the offset
        // from the window's first corner.
        int64_t ox, oy, cx, cy;
        if (!map_point(g.window_x1 + x, g.window_y1 + y, &ox, &oy) || !map_point(g.window_x1, g.window_y1, &cx, &cy))
            return false;
        if (__builtin_sub_overflow(ox, cx, &dx) || __builtin_sub_overflow(oy, cy, &dy)) {
            raise_error("Overflow");
            return false;
        }
    } else {
        dx = real_to_integer(x);
        if (error_state.error_pending) return false;
        dy = real_to_integer(y);
        if (error_state.error_pending) return false;
    }
    return add_checked(g.last_x, dx, px) && add_checked(g.last_y, dy, py);
}

bool colour_argument(Token*& cursor, uint32_t* colour) {
    Value v;
    evaluate(cursor, v, 1);
    return !error_state.error_pending && colour_from_number(v, colour);
}

bool read_colour(Token*& cursor, uint32_t default_colour, uint32_t* colour, bool box_word_may_follow) {
    *colour = default_colour;
    if (cursor->kind != ',') return true;
    cursor++;
    if (is_statement_end(cursor) || cursor->kind == ',') return true;
    Value red;
    evaluate(cursor, red, 1);
    if (error_state.error_pending) return false;
    bool box_word_next =
        box_word_may_follow && cursor->kind == ',' && (is_ident(cursor + 1, "B") || is_ident(cursor + 1, "BF"));
    // A numbered screen mode has colour numbers only, so what follows is
    // the statement's next argument (PAINT's border, for one).
    bool numbered_mode = screen_mode.number != NO_SCREEN_MODE;
    if (cursor->kind != ',' || box_word_next || numbered_mode) return colour_from_number(red, colour);
    cursor++;
    Value green, blue;
    evaluate(cursor, green, 1);
    if (error_state.error_pending) return false;
    if (cursor->kind != ',') { raise_error("Illegal function call"); return false; }
    cursor++;
    evaluate(cursor, blue, 1);
    return !error_state.error_pending && colour_from_rgb(red, green, blue, colour);
}

bool parse_colour(Token*& cursor, uint32_t default_colour, uint32_t* colour) {
    return read_colour(cursor, default_colour, colour, true);
}
