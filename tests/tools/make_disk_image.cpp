// Writes one of the test disk images: make_disk_image gpt|mbr FILE.
#include <cstdio>
#include <cstring>

#include "disk_images.h"

// Builds the chosen image in memory and writes it out in one go, returning 2 for wrong arguments
// and 1 when the file cannot be written.
int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "gpt") != 0 && std::strcmp(argv[1], "mbr") != 0)) {
        std::fprintf(stderr, "usage: make_disk_image gpt|mbr FILE\n");
        return 2;
    }
    std::vector<uint8_t> image = std::strcmp(argv[1], "gpt") == 0 ? disk_images::gpt_disk() : disk_images::mbr_disk();
    FILE* f = std::fopen(argv[2], "wb");
    // fclose counts too, since buffered bytes may fail only then.
    if (!f || std::fwrite(image.data(), 1, image.size(), f) != image.size() || std::fclose(f) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
