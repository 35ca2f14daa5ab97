// GET and PUT of screen rectangles through numeric arrays, and the choice
// between these forms and the file-record forms of the same keywords. The
// image lies over the array's elements as raw bytes: width and height as
// u32, then the pixels row by row.
#include <cstring>
#include <utility>

#include "console/framebuffer.h"
#include "console/pending_scrolls.h"
#include "console/screen_watch.h"
#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "exec/error_state.h"
#include "files/record_io.h"
#include "graphics/graphics_state.h"
#include "graphics/graphics_statements.h"
#include "graphics/primitives.h"
#include "graphics/screen_modes.h"

namespace {

struct ArrayBytes {
    uint8_t* data;
    uint64_t size;
};

bool graphics_form(const Token* keyword) { return keyword[1].kind == '(' || keyword[1].kind == KW_STEP; }

bool array_name(Token*& cursor, Token** name) {
    if (cursor->kind != TK_IDENT) { raise_error("Expected array"); return false; }
    *name = cursor++;
    return true;
}

// The elements of a numeric array as bytes.
bool numeric_array(const Token* name, ArrayBytes* out) {
    Descriptor* array = find_variable(name->name, true);
    if (!array) { raise_error("Array not dimensioned"); return false; }
    if (array->type == VT_STRING) { raise_error("Type mismatch"); return false; }
    out->data = array_elements(array);
    out->size = array_element_count(array) * slot_size(array->type);
    return true;
}

uint32_t* pixel_at(int64_t x, int64_t y) {
    settle_pixels();
    return framebuffer.pixels + static_cast<size_t>(y) * framebuffer.pitch + static_cast<size_t>(x);
}

uint32_t read_u32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void write_u32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

uint32_t combine(uint8_t action, uint32_t image, uint32_t screen) {
    switch (action) {
    case KW_PSET: return image;
    case KW_PRESET: return ~image & 0xFFFFFF;
    case KW_AND: return screen & image & 0xFFFFFF;
    case KW_OR: return (image | screen) & 0xFFFFFF;
    default: return (image ^ screen) & 0xFFFFFF;
    }
}

bool put_action(Token*& cursor, uint8_t* action) {
    *action = KW_XOR;
    if (cursor->kind != ',') return true;
    cursor++;
    uint8_t kind = cursor->kind;
    if (kind != KW_PSET && kind != KW_PRESET && kind != KW_AND && kind != KW_OR && kind != KW_XOR) {
        raise_error("Syntax Error");
        return false;
    }
    cursor++;
    *action = kind;
    return true;
}

}  // namespace

void stmt_get(Token*& cursor) {
    if (!graphics_form(cursor)) {
        stmt_get_record(cursor);
        return;
    }
    cursor++;
    ensure_last_point();
    int64_t x1, y1, x2, y2;
    if (!parse_point(cursor, &x1, &y1)) return;
    if (cursor->kind != '-') { raise_error("Expected -"); return; }
    cursor++;
    graphics_state.last_x = x1;  // STEP in the second corner counts from the first
    graphics_state.last_y = y1;
    Token* name;
    if (!parse_point(cursor, &x2, &y2) || !expect_comma(cursor) || !array_name(cursor, &name)) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    ClipRect s = screen_clip();
    if (x1 < 0 || y1 < 0 || x2 > s.right || y2 > s.bottom) { raise_error("Illegal function call"); return; }
    ArrayBytes array;
    if (!numeric_array(name, &array)) return;
    uint64_t w = static_cast<uint64_t>(x2 - x1 + 1), h = static_cast<uint64_t>(y2 - y1 + 1);
    if (array.size < 8 + 4 * w * h) { raise_error("Illegal function call"); return; }
    write_u32(array.data, static_cast<uint32_t>(w));
    write_u32(array.data + 4, static_cast<uint32_t>(h));
    uint8_t* out = array.data + 8;
    for (int64_t y = y1; y <= y2; y++)
        for (int64_t x = x1; x <= x2; x++, out += 4) write_u32(out, read_mode_pixel(x, y) & 0xFFFFFF);
}

void stmt_put(Token*& cursor) {
    if (!graphics_form(cursor)) {
        stmt_put_record(cursor);
        return;
    }
    cursor++;
    ensure_last_point();
    int64_t x, y;
    Token* name;
    uint8_t action;
    if (!parse_point(cursor, &x, &y) || !expect_comma(cursor) || !array_name(cursor, &name) ||
        !put_action(cursor, &action))
        return;
    ArrayBytes array;
    if (!numeric_array(name, &array)) return;
    int32_t w = 0, h = 0;
    ClipRect picture = screen_clip();
    if (array.size >= 8) {
        std::memcpy(&w, array.data, 4);
        std::memcpy(&h, array.data + 4, 4);
    }
    // w and h below 2^31 keep 8 + 4wh inside 64 bits.
    bool fits = w > 0 && h > 0 && array.size >= 8 + 4 * static_cast<uint64_t>(w) * static_cast<uint64_t>(h) &&
                x >= 0 && y >= 0 && x <= picture.right + 1 - w && y <= picture.bottom + 1 - h;
    if (!fits) { raise_error("Illegal function call"); return; }
    const uint8_t* in = array.data + 8;
    if (screen_mode_scaled()) {
        for (int64_t row = y; row < y + h; row++)
            for (int64_t col = x; col < x + w; col++, in += 4)
                store_mode_pixel(col, row, combine(action, read_u32(in), read_mode_pixel(col, row)));
        return;
    }
    for (int64_t row = y; row < y + h; row++) {
        uint32_t* screen = pixel_at(x, row);
        for (int32_t i = 0; i < w; i++, in += 4) screen[i] = combine(action, read_u32(in), screen[i]);
    }
    note_screen_change();
}
