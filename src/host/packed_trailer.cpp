// Detects a packed program on the end of the running executable.
#include "host/packed_trailer.h"

#include <cstdio>
#include <cstring>

#include "interp/interpreter.h"

PackedLocation packed_location = {false, 0, 0};

PackedLocation packed_trailer_of(uint64_t size, const unsigned char* last24) {
    if (size < 24 || std::memcmp(last24, "CORVALE2-PACKED!", 16) != 0) return {false, 0, 0};
    uint64_t length = 0;
    for (int i = 7; i >= 0; i--) length = (length << 8) | last24[16 + i];
    if (length < 8 || length > size - 24) return {false, 0, 0};
    return {true, size - 24 - length, length};
}

void check_packed_trailer(const char* executable) {
    FILE* f = std::fopen(executable, "rb");
    if (!f) return;
    unsigned char last[24];
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (size >= 24 && std::fseek(f, size - 24, SEEK_SET) == 0 && std::fread(last, 1, 24, f) == 24)
        packed_location = packed_trailer_of(static_cast<uint64_t>(size), last);
    std::fclose(f);
    interp.packed_program_present = packed_location.present;
}
