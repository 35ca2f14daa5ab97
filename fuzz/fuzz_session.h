// The interpreter in-process for the fuzz harnesses: arenas, framebuffer and
// a private scratch folder set up once, a clean interpreter for each input,
// and keys that come from a script and then from a deadline that presses Esc.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Starts a fresh interpreter for one input: no program, no variables, no
// open files, the first screen. Keys typed come from keys (each byte one
// character, 13 Enter, 27 Esc); once they are used up, a line read gets
// Esc, and the break poll gets Esc after milliseconds have passed.
void fuzz_begin(const std::string& keys = "", uint32_t milliseconds = 50);

// Runs one line as if typed at "Ready." (cut to the editor's 255 bytes).
void fuzz_direct(const std::string& line);

// Writes bytes to a file in the scratch folder, replacing what was there.
void fuzz_write_file(const char* name, const uint8_t* data, size_t size);

// The input as text, NUL bytes made spaces.
std::string fuzz_text(const uint8_t* data, size_t size);

// False when the text names something that writes process memory on
// purpose (POKE, BLOAD, the monitor) or leaves the scratch folder: what
// such input corrupts is the user's choice, not a fault.
bool fuzz_text_is_tame(const std::string& text);

// Text fit for a string literal: quotes, line ends and NULs replaced.
std::string fuzz_literal(const uint8_t* data, size_t size, size_t limit);

// The address of a harness buffer of 65536 bytes that memory images may
// overwrite.
uint64_t fuzz_scratch_memory();

// The text's lines, split at CR, LF or both.
std::vector<std::string> fuzz_lines(const std::string& text);
