// Program files in the classic interpreter's binary forms: tokenised (first
// byte 0xFF) and protected (0xFE, the same bytes enciphered). They are read
// back as the text lines they stand for.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint8_t TOKENISED_FILE = 0xFF;
constexpr uint8_t PROTECTED_FILE = 0xFE;

// Deciphers the bytes after a protected file's first byte, in place.
void unprotect_program(uint8_t* bytes, size_t count);

// Called with each line: its number and its text (NUL-terminated); false
// stops the reading.
using DetokenisedLine = bool (*)(void* context, uint32_t number, const char* text);

// Turns the lines of a tokenised program (the bytes after its first byte,
// already deciphered) into text. False when the bytes end inside a line or
// a line runs on past 255 bytes of text. A program ends at a link of 0 or
// at the end of the bytes.
bool detokenise_program(const uint8_t* bytes, size_t count, DetokenisedLine line, void* context);
