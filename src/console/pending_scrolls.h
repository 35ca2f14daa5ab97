// Scrolls of the console's text area that are counted and applied to the
// pixels together. Moving the whole area for every row printed on the
// bottom line would cost a copy of most of the framebuffer per row; instead
// a scroll only counts, and the rows that scrolled in are kept apart, in a
// ring of text rows, until something looks at the pixels. Then one move of
// the area and one copy of the ring make the framebuffer exactly what the
// scrolls one by one would have made.
//
// Anything that reads or writes framebuffer pixels other than through the
// console's cells calls settle_pixels first: graphics, text regions, PEEK
// and POKE, the snapshots. The interpreter also settles whenever it takes
// keys (its break poll comes every 256 line steps), so that the window and
// the terminal, which copy the pixels from threads of their own, are shown
// the scrolled picture a moment later.
#pragma once
#include <cstdint>

#include "console/console.h"

extern uint32_t unapplied_scrolls;
void apply_scrolls();
inline void settle_pixels() {
    if (unapplied_scrolls) apply_scrolls();
}

// Counts one scroll of the area's pixels (the shadow text has moved
// already). The new bottom row reads as the background colour. False when
// the scroll must be done at once (no room for the ring); nothing changed.
bool defer_scroll(const TextArea& a, uint32_t background);
// Draws a cell of the console, into the ring when it lies in a row that
// scrolled in, or where the row still lies in the framebuffer.
void draw_console_cell(uint32_t column, uint32_t row, uint8_t code, uint32_t foreground, uint32_t background);
// Forgets the counted scrolls without applying them: every pixel is about
// to be written.
void discard_scrolls();
