// Whole transfers in pieces, on top of the single reads and writes each
// system provides, and new executables through the protected write.
#include "platform/executable_file.h"

#include "platform/files.h"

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

ExecutableFile create_executable_file(const char* name, ExecutableFile model) {
    FileHandle h = open_executable_output(name, model.handle);
    return {h == NO_FILE ? -1 : static_cast<intptr_t>(h)};
}

bool finish_executable_file(ExecutableFile& file, bool commit) {
    bool ok = close_file(file.handle, commit);
    file.handle = -1;
    return ok;
}
