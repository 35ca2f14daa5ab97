// Whole disks on Windows: \\.\PhysicalDriveN, numbered as the system
// numbers them, opened for reading only; geometry by DeviceIoControl.
#include "platform/block_devices.h"

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cstring>
#include <vector>

#include "platform/windows/handle_table.h"

namespace {

// Finds, describes and reads whole disks by number. Each query opens the device for itself and
// closes it again; only platform_open_disk keeps a handle, which it puts in the handle table
// together with the sector size. platform_read_disk takes both back from there to widen a byte
// range to whole sectors, and platform_close_disk ends the entry.
void device_path(int disk, wchar_t* wide, char* narrow, size_t narrow_capacity) {
    std::swprintf(wide, 40, L"\\\\.\\PhysicalDrive%d", disk);
    std::snprintf(narrow, narrow_capacity, "\\\\.\\PhysicalDrive%d", disk);
}

// The device opened with the given access (0: for queries only).
HANDLE open_device(int disk, DWORD access) {
    if (disk < 0 || disk >= MAX_DISKS) return INVALID_HANDLE_VALUE;
    wchar_t wide[40];
    char narrow[40];
    device_path(disk, wide, narrow, sizeof narrow);
    // Sharing for write is needed because mounted volumes keep the disk in use; without it the
    // open could fail with a sharing violation.
    return CreateFileW(wide, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
}

bool query_geometry(HANDLE device, DISK_GEOMETRY_EX* out) {
    DWORD returned = 0;
    return DeviceIoControl(device, IOCTL_DISK_GET_DRIVE_GEOMETRY_EX, nullptr, 0, out, sizeof *out, &returned,
                           nullptr) != 0;
}

}  // namespace

bool platform_disk_exists(int disk) {
    // Access 0 is enough for queries and does not need the administrator rights that reading a raw
    // disk does.
    HANDLE device = open_device(disk, 0);
    if (device == INVALID_HANDLE_VALUE) return false;
    CloseHandle(device);
    return true;
}

bool platform_disk_geometry(int disk, DiskGeometry* out) {
    HANDLE device = open_device(disk, 0);
    if (device == INVALID_HANDLE_VALUE) return false;
    DISK_GEOMETRY_EX g{};
    // A sector size of 0 is refused because platform_read_disk divides by it.
    bool ok = query_geometry(device, &g) && g.Geometry.BytesPerSector != 0;
    CloseHandle(device);
    if (!ok) return false;
    *out = {};
    out->disk_size = static_cast<uint64_t>(g.DiskSize.QuadPart);
    out->bytes_per_sector = g.Geometry.BytesPerSector;
    out->cylinders = static_cast<uint64_t>(g.Geometry.Cylinders.QuadPart);
    out->tracks_per_cylinder = g.Geometry.TracksPerCylinder;
    out->sectors_per_track = g.Geometry.SectorsPerTrack;
    out->removable = g.Geometry.MediaType == RemovableMedia;
    wchar_t wide[40];
    // Only the narrow name is kept; wide is there because device_path fills both.
    device_path(disk, wide, out->device, sizeof out->device);
    return true;
}

DiskOpenResult platform_open_disk(int disk, int* handle) {
    DiskGeometry g;
    // The geometry comes first: it tells a missing disk from one that may not be read, and gives
    // the sector size for the table.
    if (!platform_disk_geometry(disk, &g)) return DiskOpenResult::NotFound;
    HANDLE device = open_device(disk, GENERIC_READ);
    if (device == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_ACCESS_DENIED ? DiskOpenResult::AccessDenied : DiskOpenResult::Failed;
    int number = handle_table_add(device, g.bytes_per_sector);
    if (number < 0) return DiskOpenResult::Failed;
    *handle = number;
    return DiskOpenResult::Opened;
}

// A raw disk reads whole sectors at sector offsets only: the sectors that
// hold the range are read and the asked-for bytes copied out.
bool platform_read_disk(int handle, uint64_t offset, void* buffer, size_t n) {
    uint32_t sector = 0;
    HANDLE device = handle_table_get(handle, &sector);
    if (device == INVALID_HANDLE_VALUE || sector == 0) return false;
    if (n == 0) return true;
    uint64_t first = offset - offset % sector, end = offset + n;
    if (end < offset) return false;
    // The outer remainder adds nothing when end is already on a boundary. With 512-byte sectors,
    // offset 1000 and n 100, first is 512, end 1100 and last 1536, so two sectors are read and the
    // copy starts at byte 488.
    uint64_t last = end + (sector - end % sector) % sector;
    std::vector<uint8_t> sectors(static_cast<size_t>(last - first));
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(first);
    if (!SetFilePointerEx(device, at, nullptr, FILE_BEGIN)) return false;
    size_t have = 0;
    while (have < sectors.size()) {
        DWORD want = static_cast<DWORD>(std::min<size_t>(sectors.size() - have, 1u << 20));
        DWORD got = 0;
        // A successful read of 0 bytes means the end of the disk; without that test the loop would
        // not finish. The caller's buffer is written only once all sectors are in.
        if (!ReadFile(device, sectors.data() + have, want, &got, nullptr) || got == 0) return false;
        have += got;
    }
    std::memcpy(buffer, sectors.data() + (offset - first), n);
    return true;
}

void platform_close_disk(int handle) { handle_table_close(handle); }
