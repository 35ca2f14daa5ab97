// Detects a packed program on the end of the running executable.
#include "host/packed_trailer.h"

#include <cstring>

#include "files/packed_program.h"
#include "interp/interpreter.h"
#include "platform/executable_file.h"

PackedLocation packed_trailer_of(uint64_t size, const unsigned char* last24) {
    if (size < PACKED_TRAILER_BYTES || std::memcmp(last24, PACKED_MAGIC, PACKED_MAGIC_BYTES) != 0)
        return {false, 0, 0};
    uint64_t length = get_little_endian(last24 + PACKED_MAGIC_BYTES, 8);
    if (length < PACKED_HEAD_BYTES || length > size - PACKED_TRAILER_BYTES) return {false, 0, 0};
    return {true, size - PACKED_TRAILER_BYTES - length, length};
}

bool check_packed_trailer() {
    ExecutableFile own = open_own_executable();
    if (own.handle < 0) return false;
    unsigned char last[PACKED_TRAILER_BYTES];
    uint64_t size = 0;
    PackedLocation found = {false, 0, 0};
    bool readable = executable_file_size(own, &size);
    if (readable && size >= PACKED_TRAILER_BYTES) {
        readable = executable_file_seek(own, size - PACKED_TRAILER_BYTES) && read_exact(own, last, sizeof last);
        if (readable) found = packed_trailer_of(size, last);
    }
    close_executable_file(own);
    interp.packed_program_present = found.present;
    interp.packed_program_offset = found.offset;
    interp.packed_program_length = found.length;
    return readable;
}
