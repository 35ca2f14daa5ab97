#include "host/terminal/terminal_screen_grab.h"

#include "console/console.h"
#include "console/framebuffer.h"
#include "console/screen_watch.h"

namespace {

// Where to read a glyph's two colours: one pixel it sets and one it leaves
// clear, as offsets into the 8x16 cell; -1 when it has none.
struct Probe {
    int8_t set_x, set_y, clear_x, clear_y;
};

const Probe* glyph_probes() {
    static Probe probes[256];
    static bool made = false;
    if (made) return probes;
    for (int g = 0; g < 256; g++) {
        Probe p{-1, -1, -1, -1};
        for (int y = 0; y < 16; y++) {
            for (int x = 0; x < 8; x++) {
                bool set = font_8x16[g * 16 + y] & (0x80 >> x);
                if (set && p.set_x < 0) p.set_x = static_cast<int8_t>(x), p.set_y = static_cast<int8_t>(y);
                if (!set && p.clear_x < 0) p.clear_x = static_cast<int8_t>(x), p.clear_y = static_cast<int8_t>(y);
            }
        }
        probes[g] = p;
    }
    made = true;
    return probes;
}

uint32_t pixel(uint32_t column, uint32_t row, int x, int y) {
    return framebuffer.pixels[static_cast<size_t>(row * 16 + static_cast<uint32_t>(y)) * framebuffer.pitch +
                              column * glyph_width + static_cast<uint32_t>(x) * (glyph_width / 8)];
}

ScreenCell read_cell(const Probe* probes, uint32_t column, uint32_t row) {
    uint8_t code = console.shadow[row][column];
    const Probe& p = probes[code];
    ScreenCell cell{code, console.foreground, console.background};
    if (p.set_x >= 0) cell.foreground = pixel(column, row, p.set_x, p.set_y);
    if (p.clear_x >= 0) cell.background = pixel(column, row, p.clear_x, p.clear_y);
    return cell;
}

// The terminal's own cursor, shaped as the window's key cursor would be.
uint8_t cursor_style() {
    switch (key_cursor().shape) {
    case CursorShape::HalfBlock: return 1;
    case CursorShape::Underline: return 3;
    case CursorShape::Hidden: return 0;
    }
    return 0;
}

}  // namespace

ScreenPicture grab_screen(std::vector<ScreenCell>& cells) {
    const Probe* probes = glyph_probes();
    uint32_t columns = screen_columns(), rows = screen_rows();
    cells.resize(static_cast<size_t>(columns) * rows);
    for (uint32_t r = 0; r < rows; r++)
        for (uint32_t c = 0; c < columns; c++) cells[static_cast<size_t>(r) * columns + c] = read_cell(probes, c, r);
    ScreenPicture picture{cells.data(), columns, rows, console.cursor_row, console.cursor_column};
    if (picture.cursor_row >= rows) picture.cursor_row = rows - 1;
    if (picture.cursor_column >= columns) picture.cursor_column = columns - 1;
    picture.cursor_style = cursor_style();
    return picture;
}
