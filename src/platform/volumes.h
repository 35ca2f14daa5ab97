// Mounted file systems, numbered from 0 in the order the system lists
// them, and read-only access to their folders and files.
#pragma once
#include <cstddef>
#include <cstdint>

struct VolumeInfo {
    char root[512];          // the mount point, e.g. / or /boot/efi
    const char* drive_type;  // removable, fixed, network, optical, ramdisk or unknown
    char file_system[32];    // empty when unknown
    char label[128];         // empty when none
    bool space_known;
    uint64_t total_bytes;
    uint64_t free_bytes;     // free to this user
};

// The number of volumes, or -1 when the mounts cannot be listed.
int platform_volume_count();
bool platform_volume(int index, VolumeInfo* out);

struct DirectoryEntry {
    char name[256];
    bool is_directory;
    uint64_t size;
};
// A folder listing in the system's order, "." and ".." left out.
void* platform_open_directory(const char* path);  // nullptr on failure
bool platform_next_entry(void* directory, DirectoryEntry* out);
void platform_close_directory(void* directory);

// A file opened for reading only (a folder is refused); -1 on failure.
int platform_open_file_read(const char* path);
// Up to n bytes; 0 at the end, -1 on failure.
int64_t platform_read_file(int handle, void* buffer, size_t n);
void platform_close_file(int handle);

enum class PathKind { Missing, File, Directory };
PathKind platform_path_kind(const char* path);
