// Whole disks, numbered from 0 in a stable order, read only: their
// geometry and raw bytes.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int MAX_DISKS = 64;

struct DiskGeometry {
    uint64_t disk_size;           // bytes
    uint32_t bytes_per_sector;    // the logical block size
    uint64_t cylinders;
    uint32_t tracks_per_cylinder;
    uint32_t sectors_per_track;
    bool removable;
    char device[64];              // the device's path, e.g. /dev/sda
};

bool platform_disk_exists(int disk);
bool platform_disk_geometry(int disk, DiskGeometry* out);

enum class DiskOpenResult { Opened, NotFound, AccessDenied, Failed };
// Opens a disk for reading only; *handle is valid when Opened.
DiskOpenResult platform_open_disk(int disk, int* handle);
// Reads exactly n bytes at a byte offset.
bool platform_read_disk(int handle, uint64_t offset, void* buffer, size_t n);
void platform_close_disk(int handle);
