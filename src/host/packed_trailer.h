// The trailer that marks a program packed onto the end of the executable.
#pragma once
#include <cstdint>

struct PackedLocation {
    bool present;
    uint64_t offset;
    uint64_t length;
};

// Reads the last 24 bytes of the running executable: "CORVALE2-PACKED!" and
// a little-endian length L with 8 <= L <= size - 24. Records the result in
// the interpreter state (packed_program_present, _offset, _length). False
// when the executable could not be read, so that whether it carries a
// program is unknown.
bool check_packed_trailer();
// The same test on a file's size and its last 24 bytes.
PackedLocation packed_trailer_of(uint64_t size, const unsigned char* last24);
