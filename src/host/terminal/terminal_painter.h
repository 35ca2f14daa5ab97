// Brings a terminal up to date with the text screen: only the cells that
// differ from what the terminal shows are written. A terminal smaller than
// the screen shows the part around the cursor and a status line under it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/terminal/terminal_colour.h"

struct ScreenCell {
    uint8_t code;  // the character as the font draws it
    uint32_t foreground, background;  // 0x00RRGGBB
};

// The text screen to show: columns x rows cells, row by row.
struct ScreenPicture {
    const ScreenCell* cells;
    uint32_t columns, rows;
    uint32_t cursor_row, cursor_column;
    // The terminal cursor's shape as a DECSCUSR number: 3 a blinking
    // underline (overwrite), 1 a blinking block (insert); 0 leaves it be.
    uint8_t cursor_style = 0;
};

// The part of the screen the terminal shows.
struct Viewport {
    uint32_t top, left;     // first screen row and column shown
    uint32_t rows, columns; // how many are shown
    bool status_line;       // the terminal's last line says what is shown
};

// Moves view (its previous position) just enough to keep the cursor in
// sight on a terminal of the given size.
Viewport follow_cursor(Viewport view, const ScreenPicture& picture, uint32_t terminal_columns,
                       uint32_t terminal_rows);

// The status line's text for a view of a larger screen.
std::string status_text(const Viewport& view, const ScreenPicture& picture, uint32_t terminal_columns,
                        uint32_t terminal_rows);

class TerminalPainter {
public:
    // Forgets what the terminal shows: the next paint writes every cell.
    void resize(uint32_t terminal_columns, uint32_t terminal_rows);
    void set_colour_mode(ColourMode mode) { mode_ = mode; }
    // Appends to out the bytes that make the terminal show picture.
    void paint(const ScreenPicture& picture, std::string& out);
    const Viewport& viewport() const { return view_; }

private:
    struct Shown {
        uint32_t code_point, foreground, background;
        bool operator==(const Shown&) const = default;
    };
    Shown wanted(const ScreenPicture& picture, uint32_t row, uint32_t column) const;
    void write_cell(uint32_t row, uint32_t column, const Shown& cell, std::string& out);
    void paint_status(const ScreenPicture& picture, std::string& out);
    void move_to(uint32_t row, uint32_t column, std::string& out);

    uint32_t columns_ = 0, rows_ = 0;
    ColourMode mode_ = ColourMode::Direct;
    Viewport view_{};
    std::vector<Shown> shown_;
    std::string shown_status_;
    uint32_t pen_foreground_ = 0, pen_background_ = 0;
    bool pen_known_ = false;
    bool position_known_ = false;
    uint32_t at_row_ = 0, at_column_ = 0;
    uint32_t cursor_row_ = UINT32_MAX, cursor_column_ = UINT32_MAX;
    uint8_t cursor_style_ = 0;
};
