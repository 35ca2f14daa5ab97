// The counted scrolls and their ring. After k scrolls of an area of R rows
// (k at most R), a row r of the area whose r + k is still inside it shows
// the pixels of framebuffer row r + k; the k rows at the bottom are ring
// slots, the newest one the bottom row. A ring slot holds the cells drawn
// since it scrolled in, a bit per column saying which, and the colour the
// rest of it was cleared to.
#include "console/pending_scrolls.h"

#include <cstdlib>
#include <cstring>

#include "console/framebuffer.h"
#include "console/screen_watch.h"

uint32_t unapplied_scrolls;

namespace {

constexpr uint32_t RING_ROWS = 64;    // text rows of the largest screen
constexpr uint32_t RING_SPAN = 1280;  // pixels across its widest row
constexpr uint32_t MASK_WORDS = RING_SPAN / 8 / 64 + 1;
// Scrolls after which the pixels are brought up to date anyway, so that one
// long statement (a LIST NOWAIT, a PRINT of a long text) is shown scrolling.
constexpr uint32_t SCROLLS_PER_APPLY = 4096;

struct ScrollRing {
    TextArea area;
    uint32_t rows, columns;
    uint32_t newest;  // the slot of the area's bottom row
    uint32_t deferred;  // scrolls counted since the last apply
    uint32_t* pixels;  // RING_ROWS slots of 16 pixel rows of RING_SPAN pixels
    uint32_t fill[RING_ROWS];
    uint64_t drawn[RING_ROWS][MASK_WORDS];
};
ScrollRing ring;

bool same_area(const TextArea& a, const TextArea& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

uint32_t slot_of(uint32_t row) { return (ring.newest + ring.rows - (ring.area.bottom - row)) % ring.rows; }

uint32_t* slot_pixels(uint32_t slot, uint32_t y) {
    return ring.pixels + (static_cast<size_t>(slot) * 16 + y) * RING_SPAN;
}

uint32_t* frame_pixels(uint32_t row, uint32_t y, uint32_t column) {
    return framebuffer.pixels + static_cast<size_t>(row * 16 + y) * framebuffer.pitch + column * 8;
}

bool drawn(uint32_t slot, uint32_t column) { return (ring.drawn[slot][column / 64] >> (column % 64)) & 1; }

// A row that scrolled in, from its ring slot into the framebuffer.
void apply_slot(uint32_t row) {
    uint32_t slot = slot_of(row);
    for (uint32_t y = 0; y < 16; y++) {
        const uint32_t* from = slot_pixels(slot, y);
        uint32_t* to = frame_pixels(row, y, ring.area.left);
        for (uint32_t c = 0; c < ring.columns; c++, from += 8, to += 8) {
            if (drawn(slot, c)) {
                std::memcpy(to, from, 8 * sizeof(uint32_t));
            } else {
                for (int x = 0; x < 8; x++) to[x] = ring.fill[slot];
            }
        }
    }
}

}  // namespace

void apply_scrolls() {
    const TextArea& a = ring.area;
    uint32_t k = unapplied_scrolls;
    size_t bytes = static_cast<size_t>(ring.columns) * 8 * sizeof(uint32_t);
    for (uint32_t row = a.top; row + k <= a.bottom; row++)
        for (uint32_t y = 0; y < 16; y++) std::memcpy(frame_pixels(row, y, a.left), frame_pixels(row + k, y, a.left), bytes);
    for (uint32_t row = a.bottom + 1 - k; row <= a.bottom; row++) apply_slot(row);
    unapplied_scrolls = 0;
    ring.deferred = 0;
    // The pixels have only now moved: the host is told after they did.
    note_screen_change();
}

void discard_scrolls() {
    unapplied_scrolls = 0;
    ring.deferred = 0;
}

bool defer_scroll(const TextArea& a, uint32_t background) {
    if (unapplied_scrolls && !same_area(ring.area, a)) apply_scrolls();
    uint32_t rows = a.bottom - a.top + 1, columns = a.right - a.left + 1;
    // The ring holds cells of the font's own width; the wide cells of the
    // 320-pixel screen modes scroll at once.
    if (glyph_width != 8 || rows > RING_ROWS || columns * 8 > RING_SPAN || (a.right + 1) * 8 > framebuffer.width ||
        (a.bottom + 1) * 16 > framebuffer.height)
        return false;
    if (!ring.pixels) {
        ring.pixels = static_cast<uint32_t*>(std::malloc(static_cast<size_t>(RING_ROWS) * 16 * RING_SPAN * 4));
        if (!ring.pixels) return false;
    }
    if (!unapplied_scrolls) {
        ring.area = a;
        ring.rows = rows;
        ring.columns = columns;
    }
    ring.newest = (ring.newest + 1) % rows;
    ring.fill[ring.newest] = background;
    std::memset(ring.drawn[ring.newest], 0, sizeof ring.drawn[ring.newest]);
    // Beyond R scrolls every row of the area is a slot: the count stops.
    if (unapplied_scrolls < rows) unapplied_scrolls++;
    if (++ring.deferred == SCROLLS_PER_APPLY) apply_scrolls();
    return true;
}

void draw_console_cell(uint32_t column, uint32_t row, uint8_t code, uint32_t foreground, uint32_t background) {
    if (unapplied_scrolls) {
        const TextArea& a = ring.area;
        if (column < a.left || column > a.right || row < a.top || row > a.bottom) {
            apply_scrolls();
        } else if (row + unapplied_scrolls <= a.bottom) {
            row += unapplied_scrolls;
        } else {
            uint32_t slot = slot_of(row), c = column - a.left;
            draw_glyph_at(slot_pixels(slot, 0) + c * 8, RING_SPAN, code, foreground, background);
            ring.drawn[slot][c / 64] |= uint64_t{1} << (c % 64);
            return;
        }
    }
    draw_glyph(column * glyph_width, row * 16, code, foreground, background);
}
