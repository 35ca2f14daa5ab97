// The 32-bit pixel buffer everything is drawn into; the host only shows it.
#pragma once
#include <cstdint>

struct Framebuffer {
    uint32_t* pixels;  // 0x00RRGGBB, row-major, top row first
    uint32_t width;
    uint32_t height;
    uint32_t pitch;    // pixels per row, always equal to width
};
extern Framebuffer framebuffer;

// True for the four sizes the system knows.
bool framebuffer_size_valid(uint32_t width, uint32_t height);
// Replaces the framebuffer with a zeroed one of that size. Only the thread
// that shows the picture may call it while the interpreter runs (the host's
// resize request); returns false for a size not allowed or no memory.
bool create_framebuffer(uint32_t width, uint32_t height);

extern const uint32_t palette[16];
extern const uint8_t font_8x16[256 * 16];

// Pixels across a text cell: 8, or a multiple in the screen modes whose
// picture pixels are drawn wider (16 gives their 40 columns).
extern uint32_t glyph_width;

// A glyph of 16 rows, each font bit glyph_width / 8 pixels wide.
void draw_glyph(uint32_t x, uint32_t y, uint8_t code, uint32_t foreground, uint32_t background);
// The same into any block of pixels with pitch pixels per row.
void draw_glyph_at(uint32_t* at, uint32_t pitch, uint8_t code, uint32_t foreground, uint32_t background);
