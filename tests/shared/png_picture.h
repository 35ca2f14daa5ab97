// A PNG read into 8-bit RGB rows, for the test tools that check pictures.
#pragma once
#include <png.h>

#include <cstring>
#include <vector>

// Loads a whole PNG through libpng's simplified API into tightly packed RGB bytes, where at()
// finds a pixel's three bytes without checking its coordinates.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

inline bool read_png(const char* path, Picture* p) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    // Must be set between the two calls: PNG_IMAGE_SIZE and the final conversion both depend on
    // it.
    image.format = PNG_FORMAT_RGB;
    p->width = static_cast<int>(image.width);
    p->height = static_cast<int>(image.height);
    p->rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, p->rgb.data(), 0, nullptr) != 0;
}
