// BSAVE's and BLOAD's copies of the process's own memory, on top of the
// guarded copies each system provides: 4 KiB piece by piece, so the count
// stops exactly where the accessible memory does (pages are 4 KiB or a
// multiple of it).
#include "platform/process_memory.h"

namespace {

constexpr uint64_t PIECE = 4096;

uint64_t copy_pages(uint64_t address, char* buffer, uint64_t n, bool to_memory) {
    uint64_t done = 0;
    while (done < n) {
        uint64_t at = address + done;
        uint64_t chunk = PIECE - at % PIECE;
        if (chunk > n - done) chunk = n - done;
        bool moved = to_memory ? platform_write_memory(at, buffer + done, chunk)
                               : platform_read_memory(at, buffer + done, chunk);
        if (!moved) break;
        done += chunk;
    }
    return done;
}

}  // namespace

uint64_t copy_from_own_memory(uint64_t address, void* buffer, uint64_t n) {
    return copy_pages(address, static_cast<char*>(buffer), n, false);
}

uint64_t copy_to_own_memory(uint64_t address, const void* buffer, uint64_t n) {
    return copy_pages(address, static_cast<char*>(const_cast<void*>(buffer)), n, true);
}
