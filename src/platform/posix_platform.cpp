// The operating-system layer on Linux and other POSIX systems.
#include "platform/platform.h"

#include <sys/mman.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

void* platform_map_memory(uint64_t size) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void platform_unmap_memory(void* base, uint64_t size) {
    if (base) munmap(base, size);
}

// Reads one "Name: value kB" figure of /proc/meminfo, in bytes.
static bool meminfo_value(const char* name, uint64_t* bytes) {
    FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return false;
    char line[256];
    size_t n = std::strlen(name);
    bool found = false;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, name, n) == 0 && line[n] == ':') {
            unsigned long long kb = 0;
            found = std::sscanf(line + n + 1, "%llu", &kb) == 1;
            *bytes = kb * 1024;
            break;
        }
    }
    std::fclose(f);
    return found;
}

MemoryFigures platform_memory_figures() {
    MemoryFigures m{};
    long pages = sysconf(_SC_PHYS_PAGES);
    long page_size = sysconf(_SC_PAGESIZE);
    m.page_size = page_size > 0 ? static_cast<uint64_t>(page_size) : 4096;
    m.physical_pages = pages > 0 ? static_cast<uint64_t>(pages) : 0;
    uint64_t total = 0, limit = 0, committed = 0;
    if (meminfo_value("MemTotal", &total)) m.total_physical = total;
    // Linux has no installed-memory figure apart from what it manages.
    m.installed_kb = 0;
    // Available commit: the commit limit less what is committed; sysinfo's
    // free memory and swap stand in when /proc/meminfo cannot be read.
    if (meminfo_value("CommitLimit", &limit) && meminfo_value("Committed_AS", &committed)) {
        m.available_commit = limit > committed ? limit - committed : 0;
        m.status_ok = true;
    } else {
        struct sysinfo si;
        if (sysinfo(&si) == 0) {
            m.available_commit = static_cast<uint64_t>(si.freeram + si.freeswap) * si.mem_unit;
            m.status_ok = true;
        }
    }
    return m;
}

uint64_t platform_clock_ticks() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

uint64_t platform_clock_rate() { return 1000000000ull; }

LocalTime platform_local_time() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tm parts;
    localtime_r(&ts.tv_sec, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
            parts.tm_min, parts.tm_sec, static_cast<int>(ts.tv_nsec / 1000000)};
}

bool platform_executable_path(char* buffer, size_t capacity) {
    ssize_t n = readlink("/proc/self/exe", buffer, capacity - 1);
    if (n <= 0 || static_cast<size_t>(n) >= capacity - 1) return false;
    buffer[n] = 0;
    return true;
}

bool platform_file_readable(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}
