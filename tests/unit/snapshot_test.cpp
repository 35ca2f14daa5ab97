// The framebuffer as a PNG and the text screen as lines: what the console
// drew must come back out of the files.
#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/snapshots.h"
#include "test_support.h"

namespace {

// Prints on the console, saves the screen as a PNG or as text, and reads the file back to compare
// it with fixed values. read_png decodes with libpng into 0xRRGGBB pixels, row after row, and
// gives an empty vector when the file cannot be read.
std::vector<uint32_t> read_png(const char* path, uint32_t* width, uint32_t* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return {};
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLOR, PNG_FORMAT_FLAG_COLOR);
    // The format must be set before PNG_IMAGE_SIZE, which derives the buffer size from it: 3 bytes
    // a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, which the 3 * i indexing below relies on.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
    *width = image.width;
    *height = image.height;
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < pixels.size(); i++)
        pixels[i] = uint32_t(bytes[3 * i]) << 16 | uint32_t(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
    return pixels;
}

TEST(Snapshots, PngShowsGlyphPixelsInTheForegroundColour) {
    prepare_test_interpreter();
    console_put_string("A");
    std::string path = testing::TempDir() + "snapshot.png";
    ASSERT_TRUE(write_png_file(path.c_str()));
    uint32_t w = 0, h = 0;
    std::vector<uint32_t> p = read_png(path.c_str(), &w, &h);
    ASSERT_EQ(w, 1024u);
    ASSERT_EQ(h, 768u);
    // "A" in the 8x16 font, row by row.
    const uint8_t glyph_a[16] = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                                 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
    // The top bit is the leftmost pixel: row 2 is 0x10, so only x = 3 is lit.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 8; x++)
            EXPECT_EQ(p[y * w + x], (glyph_a[y] & (0x80 >> x)) ? 0xFFFFFFu : 0u) << x << "," << y;
    EXPECT_EQ(p[20 * w + 500], 0u);
}

TEST(Snapshots, ScreenFileHasRowsWithoutTrailingSpaces) {
    prepare_test_interpreter();
    console_put_string("AB  ");
    // The first 13 ends the row and the second leaves an empty one. Spaces after AB vanish, the
    // one before C stays, and the unused rows below are not written.
    console_put_char(13);
    console_put_char(13);
    console_put_string(" C");
    std::string path = testing::TempDir() + "screen.txt";
    ASSERT_TRUE(write_screen_file(path.c_str()));
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "AB\n\n C\n");
}

}  // namespace
