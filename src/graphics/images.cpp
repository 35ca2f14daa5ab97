// The 32 image slots: LOADBMP fills one from a BMP file, BITBLT draws one
// onto the screen, optionally leaving out a transparent key colour.
#include <cstring>

#include "console/framebuffer.h"
#include "console/pending_scrolls.h"
#include "console/screen_watch.h"
#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "exec/error_state.h"
#include "files/file_names.h"
#include "graphics/bmp_header.h"
#include "graphics/graphics_statements.h"
#include "platform/files.h"

namespace {

constexpr int SLOT_COUNT = 32;

struct ImageSlot {
    uint32_t* pixels;  // width x height, 0x00RRGGBB, top row first, in the data arena
    uint32_t width, height;
    bool loaded;
};
ImageSlot slots[SLOT_COUNT];

// One stored row of the widest image at 32 bits.
uint8_t row_buffer[BMP_MAX_SIDE * 4];

bool slot_number(Token*& cursor, int64_t* slot) {
    if (!integer_argument(cursor, slot)) return false;
    if (static_cast<uint64_t>(*slot) >= SLOT_COUNT) { raise_error("Illegal function call"); return false; }
    return true;
}

bool fail_closing(FileHandle f, const char* message) {
    close_file(f, false);
    raise_error(message);
    return false;
}

// The rows of an open BMP file into pixels; the file is closed.
bool read_bmp_rows(FileHandle f, const BmpLayout& bmp, uint32_t* pixels) {
    if (bmp.data_offset < BMP_HEAD_BYTES || !seek_file(f, bmp.data_offset)) return fail_closing(f, "Bad file mode");
    for (uint32_t i = 0; i < bmp.rows; i++) {
        if (read_file_bytes(f, row_buffer, bmp.row_bytes) != bmp.row_bytes) return fail_closing(f, "Bad file mode");
        uint32_t row = bmp.top_down ? i : bmp.rows - 1 - i;
        uint32_t* out = pixels + static_cast<size_t>(row) * bmp.width;
        const uint8_t* in = row_buffer;
        for (uint32_t x = 0; x < bmp.width; x++, in += bmp.bytes_per_pixel)
            out[x] = static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[1]) << 8 | in[0];
    }
    close_file(f, false);
    return true;
}

bool load_bmp(const char* path, ImageSlot* slot) {
    // Only a regular file: a pipe would wait for a writer for ever, and a
    // folder or device is no picture.
    FileHandle f;
    if (open_regular_file(path, &f) != OpenResult::Opened) { raise_error("File not found"); return false; }
    uint8_t head[BMP_HEAD_BYTES];
    uint32_t length = static_cast<uint32_t>(read_file_bytes(f, head, BMP_HEAD_BYTES));
    BmpLayout bmp;
    if (const char* message = read_bmp_head(head, length, &bmp)) return fail_closing(f, message);
    uint8_t* block = alloc_block(static_cast<uint64_t>(bmp.width) * bmp.rows * 4);
    if (!block) return fail_closing(f, "Out of memory");
    uint32_t* pixels = reinterpret_cast<uint32_t*>(block);
    if (!read_bmp_rows(f, bmp, pixels)) return false;
    *slot = {pixels, bmp.width, bmp.rows, true};
    return true;
}

}  // namespace

void clear_image_slots() {
    for (ImageSlot& s : slots) s = {nullptr, 0, 0, false};
}

void stmt_loadbmp(Token*& cursor) {
    cursor++;
    int64_t slot;
    Value name;
    if (!slot_number(cursor, &slot) || !expect_comma(cursor) || !string_argument(cursor, &name)) return;
    char path[NAME_LIMIT + 1];
    if (copy_name(name, path, NAME_LIMIT)) load_bmp(path, &slots[slot]);
}

void stmt_bitblt(Token*& cursor) {
    cursor++;
    int64_t slot, x, y, key = -1;
    if (!integer_argument(cursor, &slot) || !expect_comma(cursor) || !integer_argument(cursor, &x) ||
        !expect_comma(cursor) || !integer_argument(cursor, &y))
        return;
    if (cursor->kind == ',') {
        cursor++;
        if (!integer_argument(cursor, &key)) return;
        key &= 0xFFFFFF;
    }
    if (static_cast<uint64_t>(slot) >= SLOT_COUNT || !slots[slot].loaded) { raise_error("Illegal function call"); return; }
    const ImageSlot& image = slots[slot];
    // The visible part, in screen coordinates; 128-bit sums cannot overflow.
    using Wide = __int128;
    Wide left = x > 0 ? x : 0, top = y > 0 ? y : 0;
    Wide right = static_cast<Wide>(x) + image.width, bottom = static_cast<Wide>(y) + image.height;
    if (right > framebuffer.width) right = framebuffer.width;
    if (bottom > framebuffer.height) bottom = framebuffer.height;
    if (left >= right || top >= bottom) return;
    size_t columns = static_cast<size_t>(right - left);
    settle_pixels();
    for (Wide row = top; row < bottom; row++) {
        const uint32_t* in = image.pixels + static_cast<size_t>(row - y) * image.width + static_cast<size_t>(left - x);
        uint32_t* out = framebuffer.pixels + static_cast<size_t>(row) * framebuffer.pitch + static_cast<size_t>(left);
        if (key < 0) {
            std::memcpy(out, in, columns * 4);
            continue;
        }
        for (size_t i = 0; i < columns; i++)
            if (in[i] != static_cast<uint32_t>(key)) out[i] = in[i];
    }
    note_screen_change();
}
