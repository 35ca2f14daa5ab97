// The text console: characters drawn as glyphs into the framebuffer, with a
// shadow copy of the text and per-row continuation flags for the editor.
#include "console/console.h"

#include <cstring>

#include "console/framebuffer.h"
#include "console/pending_scrolls.h"
#include "console/screen_watch.h"
#include "graphics/graphics_state.h"
#include "program/dialect.h"

Console console;

uint32_t screen_columns() {
    uint32_t c = framebuffer.width / glyph_width;
    return c < SHADOW_COLUMNS ? c : SHADOW_COLUMNS;
}

uint32_t screen_rows() {
    uint32_t r = framebuffer.height / 16;
    return r < SHADOW_ROWS ? r : SHADOW_ROWS;
}

TextArea effective_text_area() {
    TextArea a;
    if (console.window_active) {
        a = {console.window_left, console.window_top, console.window_right, console.window_bottom};
    } else {
        a = {0, 0, screen_columns() - 1, screen_rows() - 1};
    }
    if (console.view_print_active) {
        if (console.view_print_top > a.top) a.top = console.view_print_top;
        if (console.view_print_bottom < a.bottom) a.bottom = console.view_print_bottom;
    }
    if (console.width_limit && a.right >= console.width_limit) a.right = console.width_limit - 1;
    if (console.key_labels && a.bottom + 1 >= screen_rows() && a.bottom > a.top) a.bottom = screen_rows() - 2;
    return a;
}

static void store_shadow(uint32_t row, uint32_t column, uint8_t code) {
    if (row < SHADOW_ROWS && column < SHADOW_COLUMNS) console.shadow[row][column] = code;
}

void console_put_cell(uint32_t column, uint32_t row, uint8_t code) {
    draw_console_cell(column, row, code, console.foreground, console.background);
    store_shadow(row, column, code);
}

namespace {

// The classic dialect's screen control characters: 7 the bell, 11 home,
// 12 a cleared screen, 28 to 31 the cursor right, left, up and down (within
// the text area, not scrolling). True when code was one of them.
bool classic_control(uint8_t code, const TextArea& a) {
    switch (code) {
    case 7: return true;
    case 11: console.cursor_row = a.top; console.cursor_column = a.left; return true;
    case 12:
        if (console.window_active || console.view_print_active) {
            console.cursor_row = a.top;
            console.cursor_column = a.left;
        } else {
            console_clear_all();
        }
        return true;
    case 28:
        if (console.cursor_column < a.right) console.cursor_column++;
        else if (console.cursor_row < a.bottom) console.cursor_column = a.left, console.cursor_row++;
        return true;
    case 29:
        if (console.cursor_column > a.left) console.cursor_column--;
        else if (console.cursor_row > a.top) console.cursor_column = a.right, console.cursor_row--;
        return true;
    case 30: if (console.cursor_row > a.top) console.cursor_row--; return true;
    case 31: if (console.cursor_row < a.bottom) console.cursor_row++; return true;
    default: return false;
    }
}

}  // namespace

void console_put_char(uint8_t code) {
    if (console.transcript) console.transcript(code);
    TextArea a = effective_text_area();
    if (console.cursor_column < a.left || console.cursor_column > a.right) console.cursor_column = a.left;
    if (console.cursor_row < a.top) console.cursor_row = a.top;
    if (console.cursor_row > a.bottom) console.cursor_row = a.bottom;
    if (code < 32 && classic_mode && classic_control(code, a)) return;
    bool moved = false, wrapped = false;
    if (code == 13) {
        console.cursor_row++;
        console.cursor_column = a.left;
        moved = true;
    } else {
        console_put_cell(console.cursor_column, console.cursor_row, code);
        if (++console.cursor_column > a.right) {
            console.cursor_column = a.left;
            console.cursor_row++;
            moved = wrapped = true;
        }
    }
    if (console.cursor_row > a.bottom) {
        console_scroll_up();
        console.cursor_row = a.bottom;
        console.cursor_column = a.left;
    }
    if (moved && console.cursor_row < SHADOW_ROWS) console.continuation[console.cursor_row] = wrapped ? 1 : 0;
}

void console_put_string(const char* text) {
    while (*text) console_put_char(static_cast<uint8_t>(*text++));
}

void console_start_line() {
    if (console.cursor_column != effective_text_area().left) console_put_char(13);
}

namespace {

// The shadow text and the flags of a scroll; the bottom row is left to the
// caller.
void scroll_shadow(const TextArea& a) {
    uint32_t last = a.right < SHADOW_COLUMNS ? a.right : SHADOW_COLUMNS - 1;
    for (uint32_t i = a.top; i < a.bottom && i + 1 < SHADOW_ROWS; i++) {
        if (a.left <= last) std::memcpy(&console.shadow[i][a.left], &console.shadow[i + 1][a.left], last - a.left + 1);
        console.continuation[i] = console.continuation[i + 1];
    }
}

// The pixels of a scroll done at once, the bottom row cleared by drawing.
void scroll_pixels_now(const TextArea& a) {
    uint32_t pitch = framebuffer.pitch;
    size_t span = static_cast<size_t>(a.right - a.left + 1);
    for (uint32_t i = a.top; i < a.bottom; i++) {
        for (uint32_t y = 0; y < 16; y++) {
            uint32_t* to = framebuffer.pixels + static_cast<size_t>(i * 16 + y) * pitch + a.left * glyph_width;
            std::memcpy(to, to + 16 * static_cast<size_t>(pitch), span * glyph_width * 4);
        }
    }
    for (uint32_t c = a.left; c <= a.right; c++)
        draw_glyph(c * glyph_width, a.bottom * 16, ' ', console.foreground, console.background);
}

}  // namespace

// Every scroll of the console's text area comes through here. Its pixels
// are only counted as a rule (pending_scrolls.h) and reach the framebuffer
// together with later ones.
void console_scroll_up() {
    TextArea a = effective_text_area();
    if (a.top >= a.bottom || a.left > a.right) return;
    scroll_shadow(a);
    if (!defer_scroll(a, console.background)) scroll_pixels_now(a);
    if (a.bottom < SHADOW_ROWS) {
        uint32_t last = a.right < SHADOW_COLUMNS ? a.right : SHADOW_COLUMNS - 1;
        if (a.left <= last) std::memset(&console.shadow[a.bottom][a.left], ' ', last - a.left + 1);
        console.continuation[a.bottom] = 0;
    }
}

namespace {

// Everything a clear resets but the pixels.
void reset_after_clear() {
    graphics_state.last_point_set = false;
    ensure_last_point();
    console.cursor_row = 0;
    console.cursor_column = 0;
    std::memset(console.continuation, 0, sizeof console.continuation);
    std::memset(console.shadow, ' ', sizeof console.shadow);
}

void reset_colours_and_windows() {
    console.foreground = 0xFFFFFF;
    console.background = 0x000000;
    console_reset_windows();
}

}  // namespace

void console_clear_all() {
    discard_scrolls();
    size_t n = static_cast<size_t>(framebuffer.pitch) * framebuffer.height;
    for (size_t i = 0; i < n; i++) framebuffer.pixels[i] = console.background;
    reset_after_clear();
    note_screen_change();
    if (console.key_labels) draw_key_labels();
}

void console_reset_windows() {
    console.window_active = false;
    console.view_print_active = false;
    for (TextWindow& r : console.regions) r.defined = false;
}

void console_reset() {
    reset_colours_and_windows();
    console_clear_all();
}

void console_reset_fresh() {
    reset_colours_and_windows();
    reset_after_clear();
}
