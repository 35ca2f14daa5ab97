// The operating-system layer on Windows: committed pages, the memory
// figures of the data-arena rule, the performance counter and local time.
#include "platform/platform.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>

#include "platform/windows/wide_names.h"

void* platform_map_memory(uint64_t size) {
    if (size == 0 || size > SIZE_MAX) return nullptr;
    return VirtualAlloc(nullptr, static_cast<SIZE_T>(size), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void platform_unmap_memory(void* base, uint64_t) {
    if (base) VirtualFree(base, 0, MEM_RELEASE);
}

MemoryFigures platform_memory_figures() {
    MemoryFigures m{};
    ULONGLONG installed_kb = 0;
    if (GetPhysicallyInstalledSystemMemory(&installed_kb)) m.installed_kb = installed_kb;
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status)) {
        m.total_physical = status.ullTotalPhys;
        m.available_commit = status.ullAvailPageFile;
        m.status_ok = true;
    }
    PERFORMANCE_INFORMATION performance{};
    performance.cb = sizeof performance;
    m.page_size = 4096;
    if (K32GetPerformanceInfo(&performance, sizeof performance)) {
        m.physical_pages = performance.PhysicalTotal;
        m.page_size = performance.PageSize;
    }
    return m;
}

uint64_t platform_clock_ticks() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<uint64_t>(now.QuadPart);
}

uint64_t platform_clock_rate() {
    LARGE_INTEGER rate;
    if (!QueryPerformanceFrequency(&rate) || rate.QuadPart <= 0) return 1;
    return static_cast<uint64_t>(rate.QuadPart);
}

LocalTime platform_local_time() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

bool platform_executable_path(char* buffer, size_t capacity) {
    wchar_t wide[1040];
    DWORD n = GetModuleFileNameW(nullptr, wide, 1040);
    if (n == 0 || n >= 1039) return false;
    return ansi_text(wide, buffer, static_cast<int>(capacity));
}

bool platform_file_readable(const char* path) {
    wchar_t wide[MAX_PATH * 4];
    if (!wide_name(path, wide, MAX_PATH * 4)) return false;
    HANDLE h = CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

// Data files are system handles, never the C library's numbers 0 to 2, so
// no file can take the place of a missing standard stream.
void platform_fill_standard_streams() {}

void platform_sleep_ms(uint32_t ms) { Sleep(ms); }

// The C runtime's copy of the environment, which getenv reads and
// _putenv_s changes, in the ANSI code page like every name here.
const char* platform_environment_value(const char* name) { return std::getenv(name); }

const char* platform_environment_entry(int n) {
    for (int i = 1; _environ[i - 1]; i++)
        if (i == n) return _environ[i - 1];
    return nullptr;
}

bool platform_set_environment(const char* name, const char* value) { return _putenv_s(name, value) == 0; }
