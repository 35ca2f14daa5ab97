#include "host/key_cursor_overlay.h"

#include "console/framebuffer.h"

namespace {

// The cell's colours as the glyph shows them: a pixel it sets and one it
// leaves clear; the cursor's colour and black where the glyph has none.
void cell_colours(const uint32_t* cell, uint32_t pitch, uint8_t code, uint32_t fallback, uint32_t* foreground,
                  uint32_t* background) {
    bool have_set = false, have_clear = false;
    *foreground = fallback;
    *background = fallback ? 0 : 0xFFFFFF;
    const uint8_t* glyph = &font_8x16[code * 16];
    for (uint32_t y = 0; y < 16 && !(have_set && have_clear); y++)
        for (uint32_t x = 0; x < 8; x++) {
            bool set = glyph[y] & (0x80 >> x);
            uint32_t p = cell[y * pitch + x] & 0xFFFFFF;
            if (set && !have_set) *foreground = p, have_set = true;
            if (!set && !have_clear) *background = p, have_clear = true;
        }
    if (*foreground == *background) *background = *foreground ^ 0xFFFFFF;
}

}  // namespace

void draw_key_cursor(uint32_t* pixels, uint32_t width, uint32_t height, uint32_t pitch, const KeyCursor& cursor,
                     uint8_t code) {
    if (cursor.shape == CursorShape::Hidden) return;
    if ((cursor.column + 1) * 8 > width || (cursor.row + 1) * 16 > height) return;
    uint32_t* cell = pixels + static_cast<size_t>(cursor.row) * 16 * pitch + cursor.column * 8;
    uint32_t foreground, background;
    cell_colours(cell, pitch, code, cursor.colour, &foreground, &background);
    uint32_t first = cursor.shape == CursorShape::HalfBlock ? 8 : 14;
    for (uint32_t y = first; y < 16; y++)
        for (uint32_t x = 0; x < 8; x++) {
            uint32_t& p = cell[y * pitch + x];
            p = (p & 0xFFFFFF) == foreground ? background : foreground;
        }
}
