// Guarded copies between the process's own memory and a buffer, for BSAVE
// and BLOAD: an address that is not mapped gives a short count, not a fault.
#include <sys/uio.h>
#include <unistd.h>

#include <cstdint>

#include "platform/files.h"

namespace {

// Copies page by page, so the count stops exactly where the memory does.
uint64_t copy_own_memory(uint64_t address, void* buffer, uint64_t n, bool to_memory) {
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    uint64_t done = 0;
    while (done < n) {
        uint64_t at = address + done;
        uint64_t chunk = page - at % page;
        if (chunk > n - done) chunk = n - done;
        iovec local = {static_cast<char*>(buffer) + done, chunk};
        iovec remote = {reinterpret_cast<void*>(at), chunk};
        ssize_t moved = to_memory ? process_vm_writev(getpid(), &local, 1, &remote, 1, 0)
                                  : process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
        if (moved <= 0) break;
        done += static_cast<uint64_t>(moved);
        if (static_cast<uint64_t>(moved) < chunk) break;
    }
    return done;
}

}  // namespace

uint64_t copy_from_own_memory(uint64_t address, void* buffer, uint64_t n) {
    return copy_own_memory(address, buffer, n, false);
}

uint64_t copy_to_own_memory(uint64_t address, const void* buffer, uint64_t n) {
    return copy_own_memory(address, const_cast<void*>(buffer), n, true);
}
