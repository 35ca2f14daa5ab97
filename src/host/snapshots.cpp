// The text screen as lines of the shadow text, and the framebuffer as an
// RGB PNG.
#include "host/snapshots.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "console/console.h"
#include "console/framebuffer.h"

bool write_screen_file(const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    uint32_t rows = screen_rows(), columns = screen_columns();
    uint32_t used = 0;  // rows up to the last that holds text
    for (uint32_t r = 0; r < rows; r++)
        for (uint32_t c = 0; c < columns; c++)
            if (console.shadow[r][c] != ' ') used = r + 1;
    for (uint32_t r = 0; r < used; r++) {
        uint32_t end = columns;
        while (end > 0 && console.shadow[r][end - 1] == ' ') end--;
        std::fwrite(console.shadow[r], 1, end, f);
        std::fputc('\n', f);
    }
    return std::fclose(f) == 0;
}

bool write_png_file(const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    uint32_t w = framebuffer.width, h = framebuffer.height;
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(w) * 3);
    for (uint32_t y = 0; y < h; y++) {
        const uint32_t* src = framebuffer.pixels + static_cast<size_t>(y) * framebuffer.pitch;
        for (uint32_t x = 0; x < w; x++) {
            row[x * 3] = static_cast<png_byte>(src[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}
