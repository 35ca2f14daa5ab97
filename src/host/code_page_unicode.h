// The built-in font's 256 characters as Unicode, for showing the text
// screen on a terminal.
#pragma once
#include <cstdint>
#include <string>

// The code point that looks like the font's glyph for code; the blank
// glyphs (0, 32, 255) are spaces.
uint32_t unicode_of_code(uint8_t code);

// Appends code_point to out in UTF-8.
void append_utf8(std::string& out, uint32_t code_point);
