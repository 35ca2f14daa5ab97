// The built-in font's 256 characters (code page 437) as Unicode and back:
// for showing the text screen on a terminal, and for turning typed, pasted
// and system text into the bytes that show it.
#pragma once
#include <cstdint>
#include <string>

#include "platform/code_page_437.h"

// The code point that looks like the font's glyph for code; the blank
// glyphs (0, 32, 255) are spaces.
uint32_t unicode_of_code(uint8_t code);

// The code 1..254 whose glyph shows code_point, or -1 when the font has
// none (the blank glyphs 0 and 255 are never chosen; a space is 32).
int32_t code_of_unicode(uint32_t code_point);
