// Whole transfers in pieces, on top of the single reads and writes each
// system provides.
#include "platform/executable_file.h"

namespace {

constexpr size_t PIECE = 16384;

}  // namespace

bool read_exact(ExecutableFile file, void* buffer, uint64_t n) {
    auto* at = static_cast<uint8_t*>(buffer);
    while (n > 0) {
        int64_t got = executable_file_read(file, at, n < PIECE ? n : PIECE);
        if (got <= 0) return false;
        at += got;
        n -= static_cast<uint64_t>(got);
    }
    return true;
}

bool write_exact(ExecutableFile file, const void* buffer, uint64_t n) {
    auto* at = static_cast<const uint8_t*>(buffer);
    while (n > 0) {
        int64_t put = executable_file_write(file, at, n < PIECE ? n : PIECE);
        if (put <= 0) return false;
        at += put;
        n -= static_cast<uint64_t>(put);
    }
    return true;
}
