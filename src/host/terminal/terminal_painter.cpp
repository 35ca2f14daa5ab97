#include "host/terminal/terminal_painter.h"

#include "host/code_page_unicode.h"

namespace {

constexpr uint32_t UNKNOWN = UINT32_MAX;

// The first shown row or column that keeps position in a span of size
// starting at first, within total.
uint32_t keep_in_sight(uint32_t first, uint32_t position, uint32_t size, uint32_t total) {
    if (size >= total) return 0;
    if (position < first) first = position;
    else if (position >= first + size) first = position - size + 1;
    if (first > total - size) first = total - size;
    return first;
}

std::string range_text(uint32_t first, uint32_t count) {
    return std::to_string(first + 1) + "-" + std::to_string(first + count);
}

}  // namespace

Viewport follow_cursor(Viewport view, const ScreenPicture& p, uint32_t terminal_columns, uint32_t terminal_rows) {
    bool fits = terminal_columns >= p.columns && terminal_rows >= p.rows;
    view.status_line = !fits && terminal_rows >= 2;
    uint32_t usable_rows = view.status_line ? terminal_rows - 1 : terminal_rows;
    view.rows = usable_rows < p.rows ? usable_rows : p.rows;
    view.columns = terminal_columns < p.columns ? terminal_columns : p.columns;
    uint32_t row = p.cursor_row < p.rows ? p.cursor_row : (p.rows ? p.rows - 1 : 0);
    uint32_t column = p.cursor_column < p.columns ? p.cursor_column : (p.columns ? p.columns - 1 : 0);
    view.top = keep_in_sight(view.top, row, view.rows, p.rows);
    view.left = keep_in_sight(view.left, column, view.columns, p.columns);
    return view;
}

std::string status_text(const Viewport& v, const ScreenPicture& p, uint32_t terminal_columns,
                        uint32_t terminal_rows) {
    return " Rows " + range_text(v.top, v.rows) + ", columns " + range_text(v.left, v.columns) + " of the " +
           std::to_string(p.columns) + "x" + std::to_string(p.rows) + " screen; the terminal is " +
           std::to_string(terminal_columns) + "x" + std::to_string(terminal_rows);
}

void TerminalPainter::resize(uint32_t terminal_columns, uint32_t terminal_rows) {
    columns_ = terminal_columns;
    rows_ = terminal_rows;
    shown_.assign(static_cast<size_t>(columns_) * rows_, Shown{UNKNOWN, 0, 0});
    shown_status_.clear();
    pen_known_ = false;
    position_known_ = false;
    cursor_row_ = cursor_column_ = UNKNOWN;
}

TerminalPainter::Shown TerminalPainter::wanted(const ScreenPicture& p, uint32_t row, uint32_t column) const {
    if (row >= view_.rows || column >= view_.columns)
        return Shown{' ', TERMINAL_DEFAULT_COLOUR, TERMINAL_DEFAULT_COLOUR};
    const ScreenCell& c = p.cells[static_cast<size_t>(view_.top + row) * p.columns + view_.left + column];
    return Shown{unicode_of_code(c.code), c.foreground, c.background};
}

void TerminalPainter::move_to(uint32_t row, uint32_t column, std::string& out) {
    if (position_known_ && at_row_ == row && at_column_ == column) return;
    out += "\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
    position_known_ = true;
    at_row_ = row;
    at_column_ = column;
}

void TerminalPainter::write_cell(uint32_t row, uint32_t column, const Shown& cell, std::string& out) {
    move_to(row, column, out);
    bool new_foreground = !pen_known_ || pen_foreground_ != cell.foreground;
    bool new_background = !pen_known_ || pen_background_ != cell.background;
    // A blank needs no foreground: keeping the pen saves bytes.
    if (cell.code_point == ' ' && pen_known_) new_foreground = false;
    if (new_foreground || new_background) {
        out += "\033[";
        if (new_foreground) append_colour_parameters(out, mode_, true, cell.foreground);
        if (new_foreground && new_background) out += ";";
        if (new_background) append_colour_parameters(out, mode_, false, cell.background);
        out += "m";
        if (new_foreground) pen_foreground_ = cell.foreground;
        pen_background_ = cell.background;
        pen_known_ = true;
    }
    append_utf8(out, cell.code_point);
    // Autowrap is off: the last column keeps the cursor where it is.
    if (column + 1 < columns_) at_column_ = column + 1;
    else position_known_ = false;
}

void TerminalPainter::paint_status(const ScreenPicture& p, std::string& out) {
    std::string text = view_.status_line ? status_text(view_, p, columns_, rows_) : std::string();
    if (text.size() > columns_) text.resize(columns_);
    if (text == shown_status_) return;
    shown_status_ = text;
    text.resize(columns_, ' ');
    move_to(rows_ - 1, 0, out);
    out += view_.status_line ? "\033[0;7m" : "\033[0m";
    out += text;
    out += "\033[0m";
    pen_foreground_ = pen_background_ = TERMINAL_DEFAULT_COLOUR;
    pen_known_ = true;
    position_known_ = false;
    // The row is the screen's again when the status line goes away.
    Shown blank{' ', TERMINAL_DEFAULT_COLOUR, TERMINAL_DEFAULT_COLOUR};
    for (uint32_t c = 0; c < columns_; c++) shown_[static_cast<size_t>(rows_ - 1) * columns_ + c] = blank;
}

void TerminalPainter::paint(const ScreenPicture& p, std::string& out) {
    if (columns_ == 0 || rows_ == 0) return;
    view_ = follow_cursor(view_, p, columns_, rows_);
    size_t start = out.size();
    out += "\033[?25l";
    size_t after_hide = out.size();
    paint_status(p, out);
    uint32_t screen_rows = view_.status_line ? rows_ - 1 : rows_;
    for (uint32_t r = 0; r < screen_rows; r++) {
        for (uint32_t c = 0; c < columns_; c++) {
            Shown w = wanted(p, r, c);
            Shown& s = shown_[static_cast<size_t>(r) * columns_ + c];
            if (s == w) continue;
            write_cell(r, c, w, out);
            s = w;
        }
    }
    uint32_t cursor_row = p.cursor_row - view_.top, cursor_column = p.cursor_column - view_.left;
    if (p.cursor_row < view_.top || cursor_row >= view_.rows) cursor_row = view_.rows ? view_.rows - 1 : 0;
    if (p.cursor_column < view_.left || cursor_column >= view_.columns) cursor_column = view_.columns ? view_.columns - 1 : 0;
    if (p.cursor_style && p.cursor_style != cursor_style_) {
        out += "\033[" + std::to_string(p.cursor_style) + " q";
        cursor_style_ = p.cursor_style;
    }
    bool changed = out.size() != after_hide;
    if (!changed && cursor_row == cursor_row_ && cursor_column == cursor_column_) {
        out.resize(start);
        return;
    }
    position_known_ = false;
    move_to(cursor_row, cursor_column, out);
    cursor_row_ = cursor_row;
    cursor_column_ = cursor_column;
    out += "\033[?25h";
}
