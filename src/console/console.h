// The text console: cursor, shadow text, continuation flags, text window,
// VIEW PRINT range and the named text regions.
#pragma once
#include <cstdint>

constexpr int SHADOW_ROWS = 128;
constexpr int SHADOW_COLUMNS = 256;

struct TextWindow {
    bool defined;
    uint32_t left, top, right, bottom;
    uint32_t cursor_column, cursor_row;
    uint32_t foreground, background;
};

struct Console {
    uint32_t foreground;
    uint32_t background;
    uint32_t cursor_row;
    uint32_t cursor_column;
    uint8_t shadow[SHADOW_ROWS][SHADOW_COLUMNS];
    uint8_t continuation[SHADOW_ROWS];
    bool window_active;
    uint32_t window_left, window_top, window_right, window_bottom;
    bool view_print_active;
    uint32_t view_print_top, view_print_bottom;
    TextWindow regions[8];
    // WIDTH: the screen's lines end after this many columns; 0 for the
    // whole width.
    uint32_t width_limit;
    // KEY ON: the function-key labels fill the bottom row, which then
    // takes no other text.
    bool key_labels;
    // LOCATE ,,0: no cursor while a program runs (the editor shows its own).
    bool cursor_hidden;
    // Called with every character console_put_char prints (13 for a line
    // end); the headless host writes the transcript through it.
    void (*transcript)(uint8_t code);
};
extern Console console;

struct TextArea {
    uint32_t left, top, right, bottom;
    uint32_t rows() const { return bottom < top ? 1 : bottom - top + 1; }
    uint32_t columns() const { return right < left ? 1 : right - left + 1; }
};

uint32_t screen_columns();  // min(width / 8, 256)
uint32_t screen_rows();     // min(height / 16, 128)
TextArea effective_text_area();

void console_reset();  // start-up state: colours, clear, cursor home
// As console_reset, for the framebuffer just created at start-up: its pixels
// are already 0, the start-up background, and are not written again.
void console_reset_fresh();
void console_put_char(uint8_t code);
void console_put_string(const char* text);
// A line end unless the cursor is at the left edge of the text area.
void console_start_line();
void console_scroll_up();
void console_clear_all();
// The function-key labels on the bottom row (KEY ON), in reverse colours.
void draw_key_labels();
// Draws a character at a cell in the current colours and stores it in the
// shadow text; used by the line editor.
void console_put_cell(uint32_t column, uint32_t row, uint8_t code);
// Forgets the text window, VIEW PRINT and the regions (RUN does this).
void console_reset_windows();
