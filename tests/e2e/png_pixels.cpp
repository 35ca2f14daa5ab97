// Checks pixels of a PNG that --png wrote against a list of expectations:
//   png_pixels PICTURE.png EXPECTED.pixels
// Each line of EXPECTED is "x y RRGGBB" (one pixel) or "x y w h RRGGBB"
// (every pixel of a rectangle); "#" starts a remark. Prints each mismatch.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../shared/png_picture.h"

namespace {

unsigned long colour_at(const Picture& p, int x, int y) {
    const unsigned char* c = p.at(x, y);
    return static_cast<unsigned long>(c[0]) << 16 | static_cast<unsigned long>(c[1]) << 8 | c[2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_pixels PICTURE.png EXPECTED.pixels\n");
        return 2;
    }
    Picture picture;
    if (!read_png(argv[1], &picture)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    std::ifstream expected(argv[2]);
    std::string line;
    int failures = 0, line_number = 0;
    while (std::getline(expected, line)) {
        line_number++;
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string w; fields >> w;) words.push_back(w);
        if (words.empty()) continue;
        if (words.size() != 3 && words.size() != 5) {
            std::fprintf(stderr, "line %d: expected x y [w h] RRGGBB\n", line_number);
            return 2;
        }
        int x = std::stoi(words[0]), y = std::stoi(words[1]);
        int w = words.size() == 5 ? std::stoi(words[2]) : 1, h = words.size() == 5 ? std::stoi(words[3]) : 1;
        unsigned long want = std::stoul(words.back(), nullptr, 16);
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++) {
                if (i < 0 || j < 0 || i >= picture.width || j >= picture.height) {
                    std::printf("line %d: %d,%d lies outside the picture\n", line_number, i, j);
                    failures++;
                    continue;
                }
                unsigned long got = colour_at(picture, i, j);
                if (got != want && failures++ < 20)
                    std::printf("line %d: pixel %d,%d is %06lX, expected %06lX\n", line_number, i, j, got, want);
            }
    }
    return failures ? 1 : 0;
}
