// The head of a BMP file: little-endian fields at fixed offsets.
#include "graphics/bmp_header.h"

namespace {

uint32_t u16_at(const uint8_t* p) { return static_cast<uint32_t>(p[0] | p[1] << 8); }

uint32_t u32_at(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

int64_t i32_at(const uint8_t* p) { return static_cast<int32_t>(u32_at(p)); }

}  // namespace

const char* read_bmp_head(const uint8_t* head, uint32_t length, BmpLayout* out) {
    if (length < BMP_HEAD_BYTES || head[0] != 'B' || head[1] != 'M') return "Bad file mode";
    int64_t width = i32_at(head + 18), height = i32_at(head + 22);
    int64_t rows = height < 0 ? -height : height;
    uint32_t bits = u16_at(head + 28), compression = u32_at(head + 30);
    if (width < 1 || width > BMP_MAX_SIDE || rows < 1 || rows > BMP_MAX_SIDE) return "Illegal function call";
    bool accepted = (bits == 24 && compression == 0) || (bits == 32 && (compression == 0 || compression == 3));
    if (!accepted) return "Illegal function call";
    out->data_offset = u32_at(head + 10);
    out->width = static_cast<uint32_t>(width);
    out->rows = static_cast<uint32_t>(rows);
    out->top_down = height < 0;
    out->bytes_per_pixel = bits / 8;
    out->row_bytes = (out->bytes_per_pixel * out->width + 3) / 4 * 4;
    return nullptr;
}
