// The character sink of PRINT and WRITE: a file channel, a named text
// region or the console. Outside those statements the target is the console.
#include "console/output.h"

#include <cstring>

#include "console/console.h"
#include "console/framebuffer.h"
#include "console/pending_scrolls.h"
#include "console/screen_watch.h"
#include "eval/number_text.h"
#include "files/channels.h"
#include "program/dialect.h"

OutputTarget output_target = {nullptr, nullptr};

namespace {

constexpr uint32_t CHANNEL_WIDTH = 255;
// The classic dialect prints on lines of the classic screen's 80 columns.
constexpr uint32_t CLASSIC_WIDTH = 80;

// A line end in a file is CR LF.
void channel_newline(FileChannel* c) {
    channel_write_byte(c, 13);
    channel_write_byte(c, 10);
    c->column = 0;
}

// Whether a region's cell lies inside the current framebuffer: regions
// survive SCREEN, and a smaller screen may leave them partly outside.
bool region_cell_visible(uint32_t column, uint32_t row) {
    return (column + 1) * glyph_width <= framebuffer.width && (row + 1) * 16 <= framebuffer.height;
}

}  // namespace

void region_scroll_up(TextWindow* r) {
    settle_pixels();
    uint32_t right = r->right;
    if ((right + 1) * glyph_width > framebuffer.width) right = framebuffer.width / glyph_width - 1;
    uint32_t bottom = r->bottom;
    if ((bottom + 1) * 16 > framebuffer.height) bottom = framebuffer.height / 16 - 1;
    if (r->left > right || r->top > bottom) return;
    size_t span = static_cast<size_t>(right - r->left + 1);
    uint32_t pitch = framebuffer.pitch;
    for (uint32_t row = r->top; row < bottom; row++) {
        for (uint32_t y = 0; y < 16; y++) {
            uint32_t* to = framebuffer.pixels + static_cast<size_t>(row * 16 + y) * pitch + r->left * glyph_width;
            std::memcpy(to, to + 16 * static_cast<size_t>(pitch), span * glyph_width * 4);
        }
        if (row + 1 < SHADOW_ROWS && right < SHADOW_COLUMNS)
            std::memcpy(&console.shadow[row][r->left], &console.shadow[row + 1][r->left], span);
    }
    for (uint32_t y = 0; y < 16; y++) {
        uint32_t* p = framebuffer.pixels + static_cast<size_t>(bottom * 16 + y) * pitch + r->left * glyph_width;
        for (size_t x = 0; x < span * glyph_width; x++) p[x] = r->background;
    }
    note_screen_change();
    if (bottom < SHADOW_ROWS && right < SHADOW_COLUMNS) std::memset(&console.shadow[bottom][r->left], ' ', span);
}

void region_put_char(TextWindow* r, uint8_t c) {
    settle_pixels();
    if (c == 13) {
        r->cursor_column = r->left;
        r->cursor_row++;
    } else {
        if (region_cell_visible(r->cursor_column, r->cursor_row)) {
            draw_glyph(glyph_width * r->cursor_column, 16 * r->cursor_row, c, r->foreground, r->background);
            if (r->cursor_row < SHADOW_ROWS && r->cursor_column < SHADOW_COLUMNS)
                console.shadow[r->cursor_row][r->cursor_column] = c;
        }
        if (++r->cursor_column > r->right) {
            r->cursor_column = r->left;
            r->cursor_row++;
        }
    }
    if (r->cursor_row > r->bottom) {
        region_scroll_up(r);
        r->cursor_row = r->bottom;
    }
}

void out_char(uint8_t c) {
    if (FileChannel* f = output_target.channel) {
        if (c == 13) {
            channel_newline(f);
        } else {
            channel_write_byte(f, c);
            f->column++;
        }
    } else if (output_target.region) region_put_char(output_target.region, c);
    else console_put_char(c);
}

void out_string(const char* text) {
    while (*text) out_char(static_cast<uint8_t>(*text++));
}

void out_bytes(const char* text, uint32_t length) {
    for (uint32_t i = 0; i < length; i++) out_char(static_cast<uint8_t>(text[i]));
}

void out_newline() {
    if (FileChannel* f = output_target.channel) {
        channel_newline(f);
        return;
    }
    if (TextWindow* r = output_target.region) {
        r->cursor_column = r->left;
        if (++r->cursor_row > r->bottom) {
            region_scroll_up(r);
            r->cursor_row = r->bottom;
        }
        return;
    }
    console_put_char(13);
}

uint32_t out_column() {
    if (FileChannel* f = output_target.channel) return static_cast<uint32_t>(f->column);
    if (TextWindow* r = output_target.region) return r->cursor_column - r->left;
    return console.cursor_column - (console.window_active ? console.window_left : 0);
}

void out_end_line() {
    if (out_column() != 0) out_newline();
}

uint32_t out_width() {
    uint32_t w;
    if (output_target.channel) w = CHANNEL_WIDTH;
    else if (TextWindow* r = output_target.region) w = r->right - r->left + 1;
    else if (console.window_active) w = console.window_right - console.window_left + 1;
    else w = classic_mode && screen_columns() > CLASSIC_WIDTH ? CLASSIC_WIDTH : screen_columns();
    if (!output_target.channel && !output_target.region && console.width_limit && w > console.width_limit)
        w = console.width_limit;
    return w < 1 ? 1 : w;
}

void print_line_number(uint64_t n) {
    if (static_cast<int64_t>(n) < 0) n = 0 - n;
    char digits[24];
    integer_text(n, digits);
    out_string(digits);
}
