// The operating-system layer. Everything outside src/platform and src/host
// reaches the system only through these calls.
#pragma once
#include <cstddef>
#include <cstdint>

// Zeroed read-write pages; nullptr on failure.
void* platform_map_memory(uint64_t size);
void platform_unmap_memory(void* base, uint64_t size);

struct MemoryFigures {
    uint64_t installed_kb;        // 0 when unknown
    uint64_t total_physical;      // 0 when unknown
    uint64_t physical_pages;      // 0 when unknown
    uint64_t page_size;
    uint64_t available_commit;    // what may still be committed
    bool status_ok;               // false: the figures could not be read
};
MemoryFigures platform_memory_figures();

// A monotonic clock and its rate.
uint64_t platform_clock_ticks();
uint64_t platform_clock_rate();

// Local wall-clock time.
struct LocalTime {
    int year, month, day, hour, minute, second, millisecond;
};
LocalTime platform_local_time();

// Full path of the running executable; false when it cannot be had.
bool platform_executable_path(char* buffer, size_t capacity);
bool platform_file_readable(const char* path);

// At start-up, before any file is opened: standard input, output and error,
// when closed, are opened on the null device, so that no data file takes
// their numbers (a transcript written into it, keys read from it).
void platform_fill_standard_streams();
// Suspends the calling thread for about ms milliseconds.
void platform_sleep_ms(uint32_t ms);
// This process's environment: a variable's value (nullptr when it is not
// set), the n-th "name=value" entry from 1 (nullptr past the last), and a
// change (an empty value removes the variable; false when refused).
const char* platform_environment_value(const char* name);
const char* platform_environment_entry(int n);
bool platform_set_environment(const char* name, const char* value);
