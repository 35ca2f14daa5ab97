// The operating-system layer on Linux and other POSIX systems.
#include "platform/platform.h"
#include "platform/posix_system_name.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

void* platform_map_memory(uint64_t size) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void platform_unmap_memory(void* base, uint64_t size) {
    if (base) munmap(base, size);
}

namespace {

// The "Name: value kB" figures of /proc/meminfo that the sizing rule uses,
// in bytes, from one reading of the file (each start-up used to read it
// three times); absent ones stay 0.
struct Meminfo {
    uint64_t total, commit_limit, committed;
    bool has_commit_figures;
};

void read_meminfo(Meminfo* m) {
    FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return;
    // The first line of each name counts, even when its number is unreadable.
    struct Wanted {
        const char* name;
        uint64_t* bytes;
        bool seen, found;
    } wanted[] = {{"MemTotal", &m->total, false, false},
                  {"CommitLimit", &m->commit_limit, false, false},
                  {"Committed_AS", &m->committed, false, false}};
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        for (Wanted& w : wanted) {
            size_t n = std::strlen(w.name);
            if (w.seen || std::strncmp(line, w.name, n) != 0 || line[n] != ':') continue;
            unsigned long long kb = 0;
            w.seen = true;
            w.found = std::sscanf(line + n + 1, "%llu", &kb) == 1;
            *w.bytes = kb * 1024;
        }
    }
    std::fclose(f);
    m->has_commit_figures = wanted[1].found && wanted[2].found;
}

}  // namespace

MemoryFigures platform_memory_figures() {
    MemoryFigures m{};
    long pages = sysconf(_SC_PHYS_PAGES);
    long page_size = sysconf(_SC_PAGESIZE);
    m.page_size = page_size > 0 ? static_cast<uint64_t>(page_size) : 4096;
    m.physical_pages = pages > 0 ? static_cast<uint64_t>(pages) : 0;
    Meminfo info{};
    read_meminfo(&info);
    m.total_physical = info.total;
    // Linux has no installed-memory figure apart from what it manages.
    m.installed_kb = 0;
    // Available commit: the commit limit less what is committed; sysinfo's
    // free memory and swap stand in when /proc/meminfo cannot be read.
    if (info.has_commit_figures) {
        m.available_commit = info.commit_limit > info.committed ? info.commit_limit - info.committed : 0;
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

// In the language's code page, as every name it holds; a folder with a
// character that code page lacks gives none.
bool platform_executable_path(char* buffer, size_t capacity) {
    char system[PATH_MAX * 2];
    ssize_t n = readlink("/proc/self/exe", system, sizeof system - 1);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof system - 1) return false;
    system[n] = 0;
    return name_from_utf8(system, buffer, capacity, 0);
}

bool platform_file_readable(const char* path) {
    SystemName system(path);
    FILE* f = system.text[0] ? std::fopen(system.text, "rb") : nullptr;
    if (!f) return false;
    std::fclose(f);
    return true;
}

void platform_fill_standard_streams() {
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is taken, which is this one.
        int null_fd = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null_fd >= 0 && null_fd != fd) close(null_fd);
    }
}

void platform_sleep_ms(uint32_t ms) {
    timespec t = {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    nanosleep(&t, nullptr);
}

namespace {

// The environment is UTF-8 on the system's side and code page 437 in the
// language: a value read is given in the language's bytes (a character the
// code page lacks as "?"), from a buffer the next read reuses.
char environment_text[8192];

const char* language_text(const char* system_text) {
    if (!system_text) return nullptr;
    return name_from_utf8(system_text, environment_text, sizeof environment_text, '?') ? environment_text : "";
}

}  // namespace

const char* platform_environment_value(const char* name) {
    SystemName system(name);
    return system.text[0] ? language_text(std::getenv(system.text)) : nullptr;
}

const char* platform_environment_entry(int n) {
    for (int i = 1; environ[i - 1]; i++)
        if (i == n) return language_text(environ[i - 1]);
    return nullptr;
}

bool platform_set_environment(const char* name, const char* value) {
    SystemName system_name(name), system_value(value);
    if (!system_name.text[0]) return false;
    if (!*value) return unsetenv(system_name.text) == 0;
    return setenv(system_name.text, system_value.text, 1) == 0;
}
