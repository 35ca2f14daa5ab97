// Checks that a screenshot of the window shows the framebuffer's picture:
//   picture_compare SHOT.ppm FRAME.png X Y WIDTH HEIGHT [COLUMN ROW RRGGBB]
// The framebuffer (FRAME, as --png wrote it) must appear scaled into the
// rectangle X,Y WIDTH x HEIGHT of the screenshot by nearest-pixel sampling,
// and everything outside the rectangle must be black. At the same size the
// match must be exact; when scaled, a screenshot pixel may show either of the
// two source pixels nearest to its centre (renderers round differently).
// The window draws the editor's cursor over the picture, never into the
// framebuffer, so a picture taken while it waited has it: COLUMN ROW RRGGBB
// puts the cursor of overwrite mode, the lowest two pixel rows of a blank
// cell in that colour, into FRAME before the comparison.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../shared/png_picture.h"

namespace {

// Binary PPM (P6) with 8-bit samples, as ImageMagick's import writes it.
bool read_ppm(const char* path, Picture* p) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    int maxval = 0;
    bool ok = std::fscanf(f, "P6 %d %d %d", &p->width, &p->height, &maxval) == 3 && maxval == 255 &&
              std::fgetc(f) != EOF && p->width > 0 && p->height > 0;
    if (ok) {
        p->rgb.resize(static_cast<size_t>(p->width) * p->height * 3);
        ok = std::fread(p->rgb.data(), 1, p->rgb.size(), f) == p->rgb.size();
    }
    std::fclose(f);
    return ok;
}

void draw_cursor(Picture* p, int column, int row, unsigned long colour) {
    for (int y = row * 16 + 14; y < row * 16 + 16 && y < p->height; y++)
        for (int x = column * 8; x < column * 8 + 8 && x < p->width; x++) {
            unsigned char* c = &p->rgb[(static_cast<size_t>(y) * p->width + x) * 3];
            c[0] = static_cast<unsigned char>(colour >> 16);
            c[1] = static_cast<unsigned char>(colour >> 8);
            c[2] = static_cast<unsigned char>(colour);
        }
}

bool black(const unsigned char* c) { return c[0] == 0 && c[1] == 0 && c[2] == 0; }
bool same(const unsigned char* a, const unsigned char* b) { return std::memcmp(a, b, 3) == 0; }

// The source pixels a target pixel may show along one axis.
void candidates(int offset, int target_size, int source_size, int* low, int* high) {
    if (target_size == source_size) {
        *low = *high = offset;
        return;
    }
    double centre = (offset + 0.5) * source_size / target_size;
    *low = static_cast<int>(std::floor(centre - 0.5));
    *high = static_cast<int>(std::floor(centre + 0.5));
    if (*low < 0) *low = 0;
    if (*high > source_size - 1) *high = source_size - 1;
}

bool pixel_matches(const Picture& frame, const unsigned char* shown, int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (same(shown, frame.at(x, y))) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7 && argc != 10) {
        std::fprintf(stderr, "usage: picture_compare SHOT.ppm FRAME.png X Y WIDTH HEIGHT [COLUMN ROW RRGGBB]\n");
        return 2;
    }
    Picture shot, frame;
    if (!read_ppm(argv[1], &shot)) return std::fprintf(stderr, "cannot read %s\n", argv[1]), 2;
    if (!read_png(argv[2], &frame)) return std::fprintf(stderr, "cannot read %s\n", argv[2]), 2;
    if (argc == 10) draw_cursor(&frame, std::atoi(argv[7]), std::atoi(argv[8]), std::strtoul(argv[9], nullptr, 16));
    int rx = std::atoi(argv[3]), ry = std::atoi(argv[4]), rw = std::atoi(argv[5]), rh = std::atoi(argv[6]);
    if (rw <= 0 || rh <= 0 || rx < 0 || ry < 0 || rx + rw > shot.width || ry + rh > shot.height) {
        std::fprintf(stderr, "rectangle %dx%d+%d+%d is not inside the %dx%d screenshot\n", rw, rh, rx, ry,
                     shot.width, shot.height);
        return 1;
    }
    // A blank framebuffer would match a blank window trivially.
    long lit = 0;
    for (int y = 0; y < frame.height; y++)
        for (int x = 0; x < frame.width; x++) lit += !black(frame.at(x, y));
    if (lit < 500) return std::fprintf(stderr, "the framebuffer is (nearly) blank: %ld pixels lit\n", lit), 1;

    long wrong = 0;
    for (int y = 0; y < shot.height; y++) {
        for (int x = 0; x < shot.width; x++) {
            const unsigned char* shown = shot.at(x, y);
            bool ok;
            if (x < rx || x >= rx + rw || y < ry || y >= ry + rh) {
                ok = black(shown);
            } else {
                int x0, x1, y0, y1;
                candidates(x - rx, rw, frame.width, &x0, &x1);
                candidates(y - ry, rh, frame.height, &y0, &y1);
                ok = pixel_matches(frame, shown, x0, x1, y0, y1);
            }
            if (!ok && wrong++ < 5)
                std::fprintf(stderr, "pixel %d,%d is %02x%02x%02x, not the picture's\n", x, y, shown[0], shown[1],
                             shown[2]);
        }
    }
    if (wrong) return std::fprintf(stderr, "%ld of %d pixels differ\n", wrong, shot.width * shot.height), 1;
    std::printf("the %dx%d framebuffer is shown at %dx%d+%d+%d\n", frame.width, frame.height, rw, rh, rx, ry);
    return 0;
}
