// A program packed onto the end of an executable: the "BAS2" block (line
// count, then number, length and text of each line, little-endian) and the
// 24-byte trailer ("CORVALE2-PACKED!" and the block's length) after it.
#pragma once
#include <cstdint>

#include "program/token.h"

struct ExecutableFile;

constexpr char PACKED_MAGIC[] = "CORVALE2-PACKED!";  // 16 bytes, no NUL in the file
constexpr uint32_t PACKED_MAGIC_BYTES = 16;
constexpr uint32_t PACKED_TRAILER_BYTES = 24;
constexpr uint32_t PACKED_HEAD_BYTES = 8;  // "BAS2" and the line count; also each line's head

// Writes the block of the current program; false when a write failed.
bool write_packed_program(ExecutableFile file, uint64_t* block_length);
// Writes the trailer for a block of block_length bytes.
bool write_packed_trailer(ExecutableFile file, uint64_t block_length);
// Replaces the program with the block the host found on the end of the
// executable; true only when the whole block was read and stored.
bool load_packed_program();

// Little-endian integers of the block and the trailer.
inline void put_little_endian(uint8_t* at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; i++) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
inline uint64_t get_little_endian(const uint8_t* at, int bytes) {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; i--) value = (value << 8) | at[i];
    return value;
}

// CREATEEXE file$: a copy of the running executable with the program packed
// onto its end.
void stmt_createexe(Token*& cursor);
