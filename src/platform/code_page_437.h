// Code page 437, the built-in font's character set and the one character
// set of the language, and UTF-8: the table and the conversions that the
// hosts (typed text, the terminal's screen) and the POSIX file layer
// (names, whose system spelling is UTF-8) share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The code point each glyph of the font shows, the pictures of the control
// codes 1..31 and 127 included; the blank glyphs 0, 32 and 255 are spaces.
extern const uint16_t code_page_437_glyphs[256];

// Appends code_point to out in UTF-8.
void append_utf8(std::string& out, uint32_t code_point);

// Decodes one UTF-8 sequence at text (length > 0 bytes); returns the bytes
// used (at least 1). A malformed sequence gives code point 0xFFFD.
size_t decode_utf8(const char* text, size_t length, uint32_t* code_point);

// A name as the language holds it (code page 437 bytes, ASCII below 0x80)
// spelled in UTF-8 for the system; false when it does not fit in size.
bool name_to_utf8(const char* name, char* out, size_t size);
// A UTF-8 name from the system as code page 437 bytes. A character the
// code page lacks (or a malformed sequence) fails the conversion, unless
// stand_in is not 0: it then takes that character's place. False also when
// the result does not fit in size.
bool name_from_utf8(const char* name, char* out, size_t size, char stand_in);
