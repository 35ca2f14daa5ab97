// The numbered screen modes of classic listings (SCREEN 0, 1, 2, 7 to 13):
// a picture of the mode's resolution drawn at the top left of the
// framebuffer, each mode pixel a block of framebuffer pixels, and the
// mode's attributes (colour numbers) with the colours PALETTE gives them.
#pragma once
#include <cstdint>

constexpr int NO_SCREEN_MODE = -1;

struct ScreenMode {
    int number;                  // NO_SCREEN_MODE: the framebuffer's own pixels
    int64_t width, height;       // the picture, in mode pixels
    uint32_t scale_x, scale_y;   // framebuffer pixels per mode pixel
    uint32_t attributes;         // 2, 4, 16 or 256 colour numbers
    uint32_t colour[256];        // the colour each attribute shows
};
extern ScreenMode screen_mode;

inline bool screen_mode_scaled() { return screen_mode.scale_x != 1 || screen_mode.scale_y != 1; }

// Switches to a mode (the framebuffer becomes 640x480 when it is not);
// false with "Illegal function call" for a number that names no mode.
bool enter_screen_mode(int64_t number);
// Back to the framebuffer's own pixels (SCREEN width,height).
void leave_screen_mode();
// The colour of an attribute number of the current mode; false with
// "Illegal function call" when the mode has no such attribute.
bool mode_attribute_colour(int64_t attribute, uint32_t* colour);
// The lowest attribute that shows a colour, or -1.
int64_t attribute_of_colour(uint32_t colour);
// COLOR in a numbered mode, with the values as given (nullptr for a value
// left out): foreground, background, and a third the mode reads its own
// way (mode 1's palette; elsewhere the border, which has no effect).
bool mode_color(const int64_t* values[3]);

// PALETTE: gives an attribute a colour (recolouring what showed the old
// one), puts back the mode's colours at start, and reads a PALETTE colour
// number as the mode reads it (EGA 0 to 63 in mode 9, 65536 * blue + 256 *
// green + red in modes 11 to 13, 0 to 15 elsewhere).
void set_attribute_colour(uint32_t attribute, uint32_t colour);
void restore_start_colours();
bool palette_colour(int64_t n, uint32_t* colour);

// A mode pixel, read and written as its block of framebuffer pixels; the
// caller keeps (x, y) inside the picture.
uint32_t read_mode_pixel(int64_t x, int64_t y);
void store_mode_pixel(int64_t x, int64_t y, uint32_t colour);
// Fills a rectangle of mode pixels (inclusive bounds inside the picture).
void fill_mode_rect(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t colour);
