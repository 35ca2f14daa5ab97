// PAINT: a scan-line flood fill up to a border colour, limited by the
// framebuffer edges only (not by VIEW).
#include "console/console.h"
#include "console/framebuffer.h"
#include "console/pending_scrolls.h"
#include "console/screen_watch.h"
#include "exec/error_state.h"
#include "graphics/graphics_state.h"
#include "graphics/graphics_statements.h"
#include "graphics/primitives.h"
#include "graphics/screen_modes.h"
#include "program/dialect.h"

namespace {

// Each pixel is pushed at most once from the row above and once from the
// row below (a run is painted once, then stops being fillable), so twice
// the largest framebuffer and the seed is enough: the fill never drops a
// pending run, whatever the shape.
constexpr uint32_t LARGEST_SCREEN_PIXELS = 1280 * 1024;
constexpr uint32_t STACK_ENTRIES = 2 * LARGEST_SCREEN_PIXELS + 1;
uint32_t stack[STACK_ENTRIES];  // y << 16 | x

struct Fill {
    uint32_t paint, border;
    uint32_t count;
    uint32_t width, height;  // the framebuffer pixels of the picture
};

uint32_t* row_of(uint32_t y) {
    settle_pixels();
    return framebuffer.pixels + static_cast<size_t>(y) * framebuffer.pitch;
}

bool boundary(const Fill& f, uint32_t pixel) {
    uint32_t c = pixel & 0xFFFFFF;
    return c == f.border || c == f.paint;
}

void push(Fill& f, uint32_t x, uint32_t y) {
    if (f.count < STACK_ENTRIES) stack[f.count++] = y << 16 | x;
}

// Pushes the first pixel of every fillable run of row y within [left, right].
void push_runs(Fill& f, uint32_t y, uint32_t left, uint32_t right) {
    const uint32_t* row = row_of(y);
    bool in_run = false;
    for (uint32_t x = left; x <= right; x++) {
        bool open = !boundary(f, row[x]);
        if (open && !in_run) push(f, x, y);
        in_run = open;
    }
}

void paint_fill(Fill& f, uint32_t seed_x, uint32_t seed_y) {
    f.count = 0;
    push(f, seed_x, seed_y);
    while (f.count) {
        uint32_t entry = stack[--f.count];
        uint32_t x = entry & 0xFFFF, y = entry >> 16;
        uint32_t* row = row_of(y);
        if (boundary(f, row[x])) continue;
        uint32_t left = x, right = x;
        while (left > 0 && !boundary(f, row[left - 1])) left--;
        while (right + 1 < f.width && !boundary(f, row[right + 1])) right++;
        for (uint32_t i = left; i <= right; i++) row[i] = f.paint;
        if (y > 0) push_runs(f, y - 1, left, right);
        if (y + 1 < f.height) push_runs(f, y + 1, left, right);
    }
    note_screen_change();
}

// The classic PAINT point[,paint[,border]]: both colours are numbers (this
// dialect reads a paint colour and a comma as the start of r,g,b).
bool classic_paint_colours(Token*& cursor, Fill* f) {
    f->paint = console.foreground;
    if (cursor->kind == ',') {
        cursor++;
        if (!is_statement_end(cursor) && cursor->kind != ',' && !colour_argument(cursor, &f->paint)) return false;
    }
    f->border = f->paint;
    if (cursor->kind != ',') return true;
    cursor++;
    return colour_argument(cursor, &f->border);
}

}  // namespace

void stmt_paint(Token*& cursor) {
    cursor++;
    ensure_last_point();
    int64_t x, y;
    Fill f;
    if (!parse_point(cursor, &x, &y)) return;
    if (classic_mode) {
        if (!classic_paint_colours(cursor, &f)) return;
    } else {
        if (!parse_colour(cursor, console.foreground, &f.paint)) return;
        f.border = f.paint;
        if (cursor->kind == ',') {
            cursor++;
            if (!colour_argument(cursor, &f.border)) return;
        }
    }
    ClipRect screen = screen_clip();
    if (x < screen.left || x > screen.right || y < screen.top || y > screen.bottom) return;
    // A mode pixel is a block of framebuffer pixels of one colour, so the
    // fill runs over the framebuffer pixels of the mode's picture.
    uint32_t sx = static_cast<uint32_t>(x) * screen_mode.scale_x, sy = static_cast<uint32_t>(y) * screen_mode.scale_y;
    f.width = static_cast<uint32_t>(screen.right + 1) * screen_mode.scale_x;
    f.height = static_cast<uint32_t>(screen.bottom + 1) * screen_mode.scale_y;
    if (boundary(f, row_of(sy)[sx])) return;
    paint_fill(f, sx, sy);
    graphics_state.last_x = x;
    graphics_state.last_y = y;
}
