// The 54-byte head of a BMP file (file header and information header) and
// the layouts LOADBMP accepts: 24-bit uncompressed and 32-bit uncompressed
// or bit-field, up to 8192 x 8192.
#pragma once
#include <cstdint>

constexpr uint32_t BMP_HEAD_BYTES = 54;
constexpr uint32_t BMP_MAX_SIDE = 8192;

struct BmpLayout {
    uint32_t data_offset;     // where the pixel rows start
    uint32_t width, rows;
    bool top_down;            // rows stored top row first
    uint32_t bytes_per_pixel; // 3 or 4
    uint32_t row_bytes;       // a stored row, padded to a multiple of 4
};

// Reads the head; nullptr when the layout is accepted, else the message.
// A pixel data offset below the head is not judged here.
const char* read_bmp_head(const uint8_t* head, uint32_t length, BmpLayout* out);
