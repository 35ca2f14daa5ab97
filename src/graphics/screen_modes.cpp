// Screen modes: the geometry and colours of each, the switch between them
// and the pixel blocks that draw a mode pixel. Pixels hold colours, not
// attributes, so a new colour for an attribute (PALETTE, mode 1's COLOR)
// recolours the pixels that showed its old colour.
#include "graphics/screen_modes.h"

#include <cstddef>

#include "console/console.h"
#include "console/framebuffer.h"
#include "console/pending_scrolls.h"
#include "console/screen_watch.h"
#include "exec/error_state.h"
#include "graphics/graphics_state.h"
#include "interp/host_link.h"

namespace {

struct ModeShape {
    int number;
    int64_t width, height;
    uint32_t scale_x, scale_y, attributes;
};

// Every picture fits the 640x480 framebuffer: 320-pixel-wide modes draw
// 2x2 blocks, 200-line modes of 640 pixels 1x2.
const ModeShape shapes[] = {
    {0, 640, 480, 1, 1, 16},   {1, 320, 200, 2, 2, 4},    {2, 640, 200, 1, 2, 2},
    // The modes of the PCjr and Tandy machines.
    {3, 160, 200, 4, 2, 16},   {4, 320, 200, 2, 2, 4},    {5, 320, 200, 2, 2, 16},
    {6, 640, 200, 1, 2, 4},
    {7, 320, 200, 2, 2, 16},   {8, 640, 200, 1, 2, 16},   {9, 640, 350, 1, 1, 16},
    {10, 640, 350, 1, 1, 4},   {11, 640, 480, 1, 1, 2},   {12, 640, 480, 1, 1, 16},
    {13, 320, 200, 2, 2, 256},
};

const ModeShape* shape_of(int64_t number) {
    for (const ModeShape& s : shapes)
        if (s.number == number) return &s;
    return nullptr;
}

uint32_t six_bit(uint32_t v) { return v * 255 / 63; }
uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }

// The 64 colours of the EGA: bits 0 to 2 give two thirds of blue, green
// and red, bits 3 to 5 one third.
uint32_t ega_colour(uint32_t c) {
    auto part = [c](int high, int low) { return (c >> high & 1) * 0xAAu + (c >> low & 1) * 0x55u; };
    return rgb(part(2, 5), part(1, 4), part(0, 3));
}

// Mode 13's 256 colours at start: the 16 of the text screen, 16 greys, then
// 24 hues at three strengths and three saturations, then black.
uint32_t vga_start_colour(uint32_t n) {
    static const uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    if (n < 16) return palette[n];
    if (n < 32) return rgb(six_bit(greys[n - 16]), six_bit(greys[n - 16]), six_bit(greys[n - 16]));
    if (n >= 248) return 0;
    static const uint8_t highs[3] = {63, 28, 16};
    static const uint8_t lows[3][3] = {{0, 31, 45}, {0, 14, 20}, {0, 8, 11}};
    uint32_t block = (n - 32) / 24, step = (n - 32) % 24;
    uint32_t high = highs[block / 3], low = lows[block / 3][block % 3];
    uint32_t level[5];
    for (uint32_t i = 0; i < 5; i++) level[i] = low + (high - low) * i / 4;
    uint32_t segment = step / 4, k = step % 4;
    // Blue to magenta to red to yellow to green to cyan and back to blue.
    uint32_t r, g, b;
    switch (segment) {
    case 0: r = level[k]; g = low; b = high; break;
    case 1: r = high; g = low; b = level[4 - k]; break;
    case 2: r = high; g = level[k]; b = low; break;
    case 3: r = level[4 - k]; g = high; b = low; break;
    case 4: r = low; g = high; b = level[k]; break;
    default: r = low; g = level[4 - k]; b = high; break;
    }
    return rgb(six_bit(r), six_bit(g), six_bit(b));
}

const uint32_t mode1_palettes[2][4] = {
    {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55},
    {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF},
};

void start_colours(ScreenMode& m) {
    for (uint32_t i = 0; i < 256; i++) m.colour[i] = i < 16 ? palette[i] : vga_start_colour(i);
    switch (m.number) {
    case 1: case 4: case 6:
        for (int i = 0; i < 4; i++) m.colour[i] = mode1_palettes[1][i];
        break;
    case 2: case 11:
        m.colour[1] = 0xFFFFFF;
        break;
    case 10:
        m.colour[1] = m.colour[2] = 0xAAAAAA;
        m.colour[3] = 0xFFFFFF;
        break;
    default:
        break;
    }
}

// The attribute drawn by default: the highest one.
uint32_t default_foreground(const ScreenMode& m) { return m.colour[m.attributes > 16 ? 15 : m.attributes - 1]; }

void recolour(uint32_t from, uint32_t to) {
    if (from == to) return;
    settle_pixels();
    size_t n = static_cast<size_t>(framebuffer.pitch) * framebuffer.height;
    for (size_t i = 0; i < n; i++)
        if ((framebuffer.pixels[i] & 0xFFFFFF) == from) framebuffer.pixels[i] = to;
    note_screen_change();
    if (console.foreground == from) console.foreground = to;
    if (console.background == from) console.background = to;
    for (TextWindow& r : console.regions) {
        if (r.foreground == from) r.foreground = to;
        if (r.background == from) r.background = to;
    }
}

ScreenMode start_mode() {
    ScreenMode m = {NO_SCREEN_MODE, 0, 0, 1, 1, 16, {}};
    start_colours(m);
    return m;
}

}  // namespace

ScreenMode screen_mode = start_mode();

void set_attribute_colour(uint32_t attribute, uint32_t colour) {
    uint32_t old = screen_mode.colour[attribute];
    screen_mode.colour[attribute] = colour;
    recolour(old, colour);
}

void restore_start_colours() {
    ScreenMode start = screen_mode;
    start_colours(start);
    for (uint32_t i = 0; i < screen_mode.attributes; i++) set_attribute_colour(i, start.colour[i]);
}

bool palette_colour(int64_t n, uint32_t* colour) {
    switch (screen_mode.number) {
    case 9:
        if (n < 0 || n > 63) break;
        *colour = ega_colour(static_cast<uint32_t>(n));
        return true;
    case 10:
        if (n < 0 || n > 8) break;
        *colour = rgb(static_cast<uint32_t>(n) * 255 / 8, static_cast<uint32_t>(n) * 255 / 8,
                      static_cast<uint32_t>(n) * 255 / 8);
        return true;
    case 11: case 12: case 13: {
        // 65536 * blue + 256 * green + red, each 0 to 63.
        if (n < 0 || n > 0x3F3F3F || (n & 0xC0C0C0)) break;
        uint32_t v = static_cast<uint32_t>(n);
        *colour = rgb(six_bit(v & 63), six_bit(v >> 8 & 63), six_bit(v >> 16 & 63));
        return true;
    }
    default:
        if (n < 0 || n > 15) break;
        *colour = palette[n];
        return true;
    }
    raise_error("Illegal function call");
    return false;
}

bool enter_screen_mode(int64_t number) {
    const ModeShape* s = shape_of(number);
    if (!s) { raise_error("Illegal function call"); return false; }
    if ((framebuffer.width != 640 || framebuffer.height != 480) &&
        (!host_link.resize_request || !host_link.resize_request(640, 480))) {
        raise_error("Illegal function call");
        return false;
    }
    ScreenMode& m = screen_mode;
    m.number = s->number;
    m.width = s->width;
    m.height = s->height;
    m.scale_x = s->scale_x;
    m.scale_y = s->scale_y;
    m.attributes = s->attributes;
    start_colours(m);
    console.foreground = default_foreground(m);
    console.background = m.colour[0];
    // Text cells are as wide as eight of the mode's pixels, so that text
    // and pictures meet where they did (40 columns in 320-pixel modes).
    glyph_width = 8 * s->scale_x;
    console.width_limit = 0;
    return true;
}

void leave_screen_mode() {
    screen_mode.number = NO_SCREEN_MODE;
    screen_mode.width = framebuffer.width;
    screen_mode.height = framebuffer.height;
    screen_mode.scale_x = screen_mode.scale_y = 1;
    screen_mode.attributes = 16;
    start_colours(screen_mode);
    glyph_width = 8;
    console.width_limit = 0;
}

bool mode_attribute_colour(int64_t attribute, uint32_t* colour) {
    if (attribute < 0 || attribute >= screen_mode.attributes) {
        raise_error("Illegal function call");
        return false;
    }
    *colour = screen_mode.colour[attribute];
    return true;
}

int64_t attribute_of_colour(uint32_t colour) {
    for (uint32_t i = 0; i < screen_mode.attributes; i++)
        if (screen_mode.colour[i] == colour) return i;
    return -1;
}

bool mode_color(const int64_t* values[3]) {
    const int64_t *fg = values[0], *bg = values[1], *third = values[2];
    ScreenMode& m = screen_mode;
    auto in_range = [](const int64_t* v, int64_t high) {
        if (!v || (*v >= 0 && *v <= high)) return true;
        raise_error("Illegal function call");
        return false;
    };
    switch (m.number) {
    case NO_SCREEN_MODE: {
        // The framebuffer's own colours: the palette, or a direct colour.
        auto colour_of = [](int64_t n) { return n <= 15 ? palette[n] : static_cast<uint32_t>(n & 0xFFFFFF); };
        if (!in_range(fg, INT64_MAX) || !in_range(bg, INT64_MAX) || !in_range(third, INT64_MAX)) return false;
        if (fg) console.foreground = colour_of(*fg);
        if (bg) console.background = colour_of(*bg);
        return true;
    }
    case 0:
        // Text: 16 to 31 were the blinking foregrounds.
        if (!in_range(fg, 31) || !in_range(bg, 15) || !in_range(third, 15)) return false;
        if (fg) console.foreground = palette[*fg & 15];
        if (bg) console.background = palette[*bg];
        return true;
    case 1: case 4:
        // COLOR background, palette: the background is attribute 0's colour,
        // an even palette green, red and yellow, an odd one cyan, magenta and white.
        if (!in_range(fg, 255) || !in_range(bg, 255)) return false;
        if (fg) set_attribute_colour(0, palette[*fg & 15]);
        if (bg)
            for (uint32_t i = 1; i < 4; i++) set_attribute_colour(i, mode1_palettes[*bg & 1][i]);
        return true;
    case 7: case 8: case 9:
        // The background is a colour that attribute 0 takes at once.
        if (!in_range(fg, m.attributes - 1) || !in_range(bg, 15)) return false;
        if (fg) console.foreground = m.colour[*fg];
        if (bg) {
            set_attribute_colour(0, palette[*bg]);
            console.background = m.colour[0];
        }
        return true;
    default:
        if (!in_range(fg, m.attributes - 1) || !in_range(bg, m.attributes - 1)) return false;
        if (fg) console.foreground = m.colour[*fg];
        if (bg) console.background = m.colour[*bg];
        return true;
    }
}

uint32_t read_mode_pixel(int64_t x, int64_t y) {
    size_t fx = static_cast<size_t>(x) * screen_mode.scale_x, fy = static_cast<size_t>(y) * screen_mode.scale_y;
    return framebuffer.pixels[fy * framebuffer.pitch + fx];
}

void store_mode_pixel(int64_t x, int64_t y, uint32_t colour) {
    size_t fx = static_cast<size_t>(x) * screen_mode.scale_x, fy = static_cast<size_t>(y) * screen_mode.scale_y;
    uint32_t* p = framebuffer.pixels + fy * framebuffer.pitch + fx;
    for (uint32_t j = 0; j < screen_mode.scale_y; j++, p += framebuffer.pitch)
        for (uint32_t i = 0; i < screen_mode.scale_x; i++) p[i] = colour;
}

void fill_mode_rect(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t colour) {
    size_t x1 = static_cast<size_t>(left) * screen_mode.scale_x, x2 = static_cast<size_t>(right + 1) * screen_mode.scale_x;
    size_t y1 = static_cast<size_t>(top) * screen_mode.scale_y, y2 = static_cast<size_t>(bottom + 1) * screen_mode.scale_y;
    for (size_t y = y1; y < y2; y++) {
        uint32_t* row = framebuffer.pixels + y * framebuffer.pitch;
        for (size_t x = x1; x < x2; x++) row[x] = colour;
    }
}
