// The text screen as lines of the shadow text, and the framebuffer as an
// RGB PNG.
#include "host/snapshots.h"

#include <cstdio>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "console/console.h"
#include "console/framebuffer.h"
#include "console/pending_scrolls.h"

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

namespace {

struct PngOutput {
    FILE* file;
    bool failed;
};

void write_to_file(void* context, void* data, int size) {
    auto* out = static_cast<PngOutput*>(context);
    if (size > 0 && std::fwrite(data, 1, static_cast<size_t>(size), out->file) != static_cast<size_t>(size))
        out->failed = true;
}

}  // namespace

bool write_png_file(const char* path) {
    settle_pixels();
    uint32_t w = framebuffer.width, h = framebuffer.height;
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (uint32_t y = 0; y < h; y++) {
        const uint32_t* src = framebuffer.pixels + static_cast<size_t>(y) * framebuffer.pitch;
        unsigned char* row = rgb.data() + static_cast<size_t>(y) * w * 3;
        for (uint32_t x = 0; x < w; x++) {
            row[x * 3] = static_cast<unsigned char>(src[x] >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(src[x]);
        }
    }
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    PngOutput out = {f, false};
    bool ok = stbi_write_png_to_func(write_to_file, &out, static_cast<int>(w), static_cast<int>(h), 3, rgb.data(),
                                     static_cast<int>(w * 3)) != 0;
    return std::fclose(f) == 0 && ok && !out.failed;
}
