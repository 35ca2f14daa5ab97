// Draws the key cursor onto the host's copy of the picture (never into the
// framebuffer): the lowest two pixel rows of the cell in overwrite mode, its
// lower half in insert mode, in the cell's foreground colour, with the
// character's own pixels there turned to its background so it stays legible.
#pragma once
#include <cstdint>

#include "console/screen_watch.h"

// pixels: a copy of the framebuffer (width x height, pitch pixels a row);
// code: the character the console drew in the cell.
void draw_key_cursor(uint32_t* pixels, uint32_t width, uint32_t height, uint32_t pitch, const KeyCursor& cursor,
                     uint8_t code);
