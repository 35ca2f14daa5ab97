// The framebuffer, the palette and glyph drawing.
#include "console/framebuffer.h"

#include <cstdlib>

#include "console/screen_watch.h"

Framebuffer framebuffer = {nullptr, 0, 0, 0};

const uint32_t palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

bool framebuffer_size_valid(uint32_t width, uint32_t height) {
    return (width == 640 && height == 480) || (width == 800 && height == 600) ||
           (width == 1024 && height == 768) || (width == 1280 && height == 1024);
}

bool create_framebuffer(uint32_t width, uint32_t height) {
    if (!framebuffer_size_valid(width, height)) return false;
    uint32_t* pixels = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(width) * height, 4));
    if (!pixels) return false;
    uint32_t* old = framebuffer.pixels;
    framebuffer = {pixels, width, height, width};
    std::free(old);
    note_screen_change();
    return true;
}

uint32_t glyph_width = 8;

void draw_glyph(uint32_t x, uint32_t y, uint8_t code, uint32_t foreground, uint32_t background) {
    draw_glyph_at(framebuffer.pixels + static_cast<size_t>(y) * framebuffer.pitch + x, framebuffer.pitch, code,
                  foreground, background);
}

void draw_glyph_at(uint32_t* row, uint32_t pitch, uint8_t code, uint32_t foreground, uint32_t background) {
    const uint8_t* glyph = &font_8x16[code * 16];
    if (glyph_width == 8) {
        for (int r = 0; r < 16; r++, row += pitch) {
            uint8_t bits = glyph[r];
            for (int c = 0; c < 8; c++) row[c] = (bits & (0x80 >> c)) ? foreground : background;
        }
        note_screen_change();
        return;
    }
    uint32_t wide = glyph_width / 8;
    for (int r = 0; r < 16; r++, row += pitch) {
        uint8_t bits = glyph[r];
        for (uint32_t c = 0; c < glyph_width; c++) row[c] = (bits & (0x80 >> (c / wide))) ? foreground : background;
    }
    note_screen_change();
}
