// CIRCLE: the midpoint circle, walked only over the rows of its octant that
// can put a pixel on the screen. Where a walk starts, the octant's x is
// computed directly, so the pixels are those of the walk from the top.
#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "graphics/graphics_state.h"
#include "graphics/graphics_statements.h"
#include "graphics/primitives.h"

namespace {

using Wide = __int128;

struct Circle {
    Wide cx, cy, radius;
    uint32_t colour;
    ClipRect clip;
};

void plot_wide(const Circle& c, Wide x, Wide y) {
    if (x >= c.clip.left && x <= c.clip.right && y >= c.clip.top && y <= c.clip.bottom)
        plot_pixel(static_cast<int64_t>(x), static_cast<int64_t>(y), c.colour);
}

void plot_eight(const Circle& c, Wide x, Wide y) {
    plot_wide(c, c.cx + x, c.cy + y);
    plot_wide(c, c.cx - x, c.cy + y);
    plot_wide(c, c.cx + x, c.cy - y);
    plot_wide(c, c.cx - x, c.cy - y);
    plot_wide(c, c.cx + y, c.cy + x);
    plot_wide(c, c.cx - y, c.cy + x);
    plot_wide(c, c.cx + y, c.cy - x);
    plot_wide(c, c.cx - y, c.cy - x);
}

// The walk keeps x at row y as the largest x with x(x - 1) < r² - y².
Wide octant_x(Wide radius, Wide y) {
    Wide limit = radius * radius - y * y;
    if (limit <= 0) return 0;
    long double estimate = std::sqrt(static_cast<long double>(limit));
    Wide x = static_cast<Wide>(estimate);
    while (x > 0 && x * (x - 1) >= limit) x--;
    while ((x + 1) * x < limit) x++;
    return x;
}

// Rows first..last of the walk (first >= 0), stopping where x < y.
void walk_rows(const Circle& c, Wide first, Wide last) {
    Wide y = first, x = octant_x(c.radius, y);
    Wide d = (y + 1) * (y + 1) + x * x - x - c.radius * c.radius;
    while (x >= y && y <= last) {
        plot_eight(c, x, y);
        if (d < 0) {
            d += 2 * y + 3;
        } else {
            d += 2 * (y - x) + 5;
            x--;
        }
        y++;
    }
}

struct RowRange {
    Wide first, last;
};

// A pixel of row y lies on screen only when cy ± y is a visible row or
// cx ± y a visible column: four ranges of rows at most.
void draw_circle(const Circle& c) {
    if (c.radius == 0) {
        plot_wide(c, c.cx, c.cy);
        return;
    }
    RowRange ranges[4] = {
        {c.clip.top - c.cy, c.clip.bottom - c.cy},
        {c.cy - c.clip.bottom, c.cy - c.clip.top},
        {c.clip.left - c.cx, c.clip.right - c.cx},
        {c.cx - c.clip.right, c.cx - c.clip.left},
    };
    std::sort(ranges, ranges + 4, [](const RowRange& a, const RowRange& b) { return a.first < b.first; });
    Wide done = -1;  // rows up to here are drawn
    for (RowRange r : ranges) {
        if (r.first <= done) r.first = done + 1;
        if (r.first < 0) r.first = 0;
        if (r.first > r.last) continue;  // already drawn, or above the first row
        walk_rows(c, r.first, r.last);
        done = r.last;
    }
}

}  // namespace

void stmt_circle(Token*& cursor) {
    cursor++;
    ensure_last_point();
    int64_t cx, cy, radius;
    if (!parse_point(cursor, &cx, &cy) || !expect_comma(cursor) || !integer_argument(cursor, &radius)) return;
    if (radius < 0) { raise_error("Illegal function call"); return; }
    uint32_t colour = console.foreground;
    if (cursor->kind == ',') {
        cursor++;
        if (!is_statement_end(cursor) && cursor->kind != ',' && !colour_argument(cursor, &colour)) return;
    }
    // Start and end angles, aspect: read and not used.
    while (cursor->kind == ',') {
        cursor++;
        if (is_statement_end(cursor) || cursor->kind == ',') continue;
        Value ignored;
        evaluate(cursor, ignored, 1);
        if (error_state.error_pending) return;
    }
    draw_circle({cx, cy, radius, colour, drawing_clip()});
    graphics_state.last_x = cx;
    graphics_state.last_y = cy;
}
