// Draws the desktop icon from the console font: the word BAS over a prompt
// and its cursor, in the console's colours, on a 32x32 grid scaled to the
// size asked for. Run by the build: make_icon SIZE FILE.PNG
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "console/framebuffer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include "stb_image_write.h"

namespace {

constexpr int GRID = 32;
constexpr uint32_t BACKGROUND = 0x0000AA, BORDER = 0x5555FF, TEXT = 0xFFFFFF, CURSOR = 0xFFFF55;

struct Cell {
    int column, row;  // in pixels of the 32x32 grid
    uint8_t code;
    uint32_t colour;
};
const Cell cells[] = {
    {4, 1, 'B', TEXT}, {12, 1, 'A', TEXT}, {20, 1, 'S', TEXT},
    {4, 15, '>', CURSOR}, {12, 15, '_', CURSOR},
};

uint32_t grid_pixel(int x, int y) {
    for (const Cell& c : cells) {
        int gx = x - c.column, gy = y - c.row;
        if (gx < 0 || gx >= 8 || gy < 0 || gy >= 16) continue;
        if (font_8x16[c.code * 16 + gy] & (0x80 >> gx)) return c.colour;
    }
    bool edge = x == 0 || y == 0 || x == GRID - 1 || y == GRID - 1;
    return edge ? BORDER : BACKGROUND;
}

}  // namespace

int main(int argc, char** argv) {
    int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < GRID || size % GRID != 0) {
        std::fputs("usage: make_icon SIZE FILE.PNG (SIZE a multiple of 32)\n", stderr);
        return 2;
    }
    int scale = size / GRID;
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            uint32_t c = grid_pixel(x / scale, y / scale);
            unsigned char* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = c >> 16 & 0xFF;
            p[1] = c >> 8 & 0xFF;
            p[2] = c & 0xFF;
            p[3] = 0xFF;
        }
    return stbi_write_png(argv[2], size, size, 4, rgba.data(), size * 4) ? 0 : 1;
}
