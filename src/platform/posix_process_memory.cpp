// Guarded access to the process's own memory on Linux. process_vm_readv and
// process_vm_writev on our own pid go through the kernel's page walk, so an
// unmapped page, a PROT_NONE guard or a read-only mapping (the program's
// code) makes the call fail with EFAULT instead of raising a signal; the
// write path does not force its way into read-only pages as /proc/self/mem
// would. Where those calls are filtered out (some container profiles), the
// protections of /proc/self/maps decide before a plain copy.
#include "platform/process_memory.h"

#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

struct MapEntry {
    uint64_t start, end;
    uint64_t device, inode;
    bool read, write, execute, shared;
    bool named;      // a file or a kernel-provided area such as [vdso]
    bool vdso;
};

constexpr int MAX_MAP_ENTRIES = 8192;
MapEntry map_entries[MAX_MAP_ENTRIES];
int map_count = 0;

// Reads /proc/self/maps into map_entries, in ascending order.
bool load_map() {
    map_count = 0;
    FILE* f = std::fopen("/proc/self/maps", "r");
    if (!f) return false;
    char line[4096 + 128];
    while (map_count < MAX_MAP_ENTRIES && std::fgets(line, sizeof line, f)) {
        unsigned long long start, end, offset, inode;
        unsigned major, minor;
        char perms[8];
        int consumed = 0;
        if (std::sscanf(line, "%llx-%llx %7s %llx %x:%x %llu %n", &start, &end, perms, &offset, &major,
                        &minor, &inode, &consumed) < 7)
            continue;
        const char* path = line + consumed;
        MapEntry& e = map_entries[map_count++];
        e.start = start;
        e.end = end;
        e.device = (static_cast<uint64_t>(major) << 32) | minor;
        e.inode = inode;
        e.read = perms[0] == 'r';
        e.write = perms[1] == 'w';
        e.execute = perms[2] == 'x';
        e.shared = perms[3] == 's';
        e.named = path[0] != 0 && path[0] != '\n';
        e.vdso = std::strncmp(path, "[vdso]", 6) == 0;
    }
    std::fclose(f);
    return true;
}

// A mapping is part of an executable image when its file is mapped
// executable somewhere (the loader maps every segment of a module).
bool file_is_image(const MapEntry& e) {
    if (e.inode == 0) return e.vdso;
    for (int i = 0; i < map_count; i++)
        if (map_entries[i].inode == e.inode && map_entries[i].device == e.device && map_entries[i].execute)
            return true;
    return false;
}

RegionType region_type(const MapEntry& e) {
    if (file_is_image(e)) return REGION_IMAGE;
    if (e.inode != 0 || e.shared) return REGION_MAPPED;
    return REGION_PRIVATE;
}

uint32_t windows_protect(const MapEntry& e) {
    if (e.execute) return e.write ? 0x40 : (e.read ? 0x20 : 0x10);
    if (e.write) return 0x04;
    return e.read ? 0x02 : 0x01;
}

// The fallback's check: every byte of the range lies in mappings with the
// access asked for.
bool range_allowed(uint64_t address, size_t n, bool write) {
    if (!load_map()) return false;
    uint64_t at = address, last = address + n - 1;
    if (last < address) return false;
    for (int i = 0; i < map_count && at <= last; i++) {
        const MapEntry& e = map_entries[i];
        if (at < e.start) return false;
        if (at >= e.end) continue;
        if (write ? !e.write : !e.read) return false;
        if (e.end - 1 >= last) return true;
        at = e.end;
    }
    return false;
}

bool vm_calls_filtered(int error) { return error == ENOSYS || error == EPERM; }

}  // namespace

bool platform_read_memory(uint64_t address, void* out, size_t n) {
    if (n == 0) return true;
    iovec local{out, n};
    iovec remote{reinterpret_cast<void*>(static_cast<uintptr_t>(address)), n};
    ssize_t got = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
    if (got >= 0) return static_cast<size_t>(got) == n;
    if (!vm_calls_filtered(errno) || !range_allowed(address, n, false)) return false;
    std::memcpy(out, reinterpret_cast<const void*>(static_cast<uintptr_t>(address)), n);
    return true;
}

bool platform_write_memory(uint64_t address, const void* in, size_t n) {
    if (n == 0) return true;
    iovec local{const_cast<void*>(in), n};
    iovec remote{reinterpret_cast<void*>(static_cast<uintptr_t>(address)), n};
    ssize_t put = process_vm_writev(getpid(), &local, 1, &remote, 1, 0);
    if (put >= 0) return static_cast<size_t>(put) == n;
    if (!vm_calls_filtered(errno) || !range_allowed(address, n, true)) return false;
    std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(address)), in, n);
    return true;
}

uint64_t platform_lowest_application_address() {
    unsigned long long lowest = 65536;
    if (FILE* f = std::fopen("/proc/sys/vm/mmap_min_addr", "r")) {
        if (std::fscanf(f, "%llu", &lowest) != 1 || lowest == 0) lowest = 65536;
        std::fclose(f);
    }
    return lowest;
}

uint64_t platform_highest_application_address() {
#if defined(__x86_64__)
    return 0x00007FFFFFFFEFFFull;  // the last byte below the top guard page
#else
    return 0x0000FFFFFFFFFFFFull;
#endif
}

bool platform_query_region(uint64_t address, MemoryRegion* out) {
    if (address > platform_highest_application_address() || !load_map()) return false;
    // A free gap ends at the top of the application range, not at a kernel
    // area far above it ([vsyscall]).
    uint64_t top = platform_highest_application_address() + 1;
    uint64_t gap_start = 0;
    for (int i = 0; i < map_count; i++) {
        const MapEntry& e = map_entries[i];
        if (address < e.start) {
            uint64_t gap_end = e.start < top ? e.start : top;
            *out = {gap_start, gap_end - gap_start, REGION_FREE, REGION_TYPE_NONE, 0x01};
            return true;
        }
        if (address < e.end) {
            // PROT_NONE mappings hold address space without usable pages:
            // guard pages and reservations, what Windows calls reserved.
            bool none = !e.read && !e.write && !e.execute;
            *out = {e.start, e.end - e.start, none ? REGION_RESERVE : REGION_COMMIT, region_type(e),
                    windows_protect(e)};
            return true;
        }
        gap_start = e.end;
    }
    *out = {gap_start, top - gap_start, REGION_FREE, REGION_TYPE_NONE, 0x01};
    return true;
}

bool platform_image_range(uint64_t* base, uint64_t* end) {
    struct stat self;
    if (stat("/proc/self/exe", &self) != 0 || !load_map()) return false;
    bool found = false;
    for (int i = 0; i < map_count; i++) {
        const MapEntry& e = map_entries[i];
        if (e.inode != self.st_ino) continue;
        if (!found) *base = e.start;
        *end = e.end;
        found = true;
        // The zero-filled data right after the last file segment (.bss)
        // belongs to the image too.
        if (i + 1 < map_count && map_entries[i + 1].start == e.end && !map_entries[i + 1].named)
            *end = map_entries[i + 1].end;
    }
    return found;
}

const char* platform_system_name() { return "Linux"; }
const char* platform_system_tag() { return "LINUX"; }

const char* platform_architecture() {
#if defined(__x86_64__)
    return "x64";
#elif defined(__aarch64__)
    return "ARM64";
#else
    return "64-bit";
#endif
}
