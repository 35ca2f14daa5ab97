// The monitor's storage and boot inspection commands, read only. Each is
// given the rest of its command line.
#pragma once
#include <cstddef>
#include <cstdint>

void storage_disks(const char* args);
void storage_disk(const char* args);
void storage_sector(const char* args);
void storage_partitions(const char* args);
void storage_partition(const char* args);
void storage_volumes(const char* args);
void storage_dirfs(const char* args);
void storage_cat(const char* args);
void storage_hexfile(const char* args);
void storage_boot(const char* args);
void storage_os(const char* args);

// The boot entries (only those naming an operating system when os_only);
// true when at least one was printed.
bool list_boot_entries(bool os_only);
// Prints UTF-16 text up to count characters or a NUL: ASCII as it is,
// anything else as "?".
void print_utf16(const uint16_t* text, size_t count);
