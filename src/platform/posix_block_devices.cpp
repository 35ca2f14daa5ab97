// Disks on Linux: the whole-disk entries of /sys/block with a size, real
// disks first by name and then the attached loop devices, so that the
// numbers of the machine's own disks do not move when an image is
// attached. Geometry comes from sysfs and needs no rights; raw reads open
// the device node read-only.
#include "platform/block_devices.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct DiskName {
    char name[48];
};

// Devices that are not disks of their own: RAM disks, compressed swap,
// mapped and RAID volumes built on other disks, optical and floppy drives.
bool is_excluded(const char* name) {
    static const char* const prefixes[] = {"ram", "zram", "dm-", "md", "sr", "fd"};
    for (const char* p : prefixes)
        if (std::strncmp(name, p, std::strlen(p)) == 0) return true;
    return false;
}

bool read_number(const char* name, const char* field, uint64_t* value) {
    char path[160];
    std::snprintf(path, sizeof path, "/sys/block/%s/%s", name, field);
    FILE* f = std::fopen(path, "r");
    if (!f) return false;
    unsigned long long v = 0;
    bool ok = std::fscanf(f, "%llu", &v) == 1;
    std::fclose(f);
    *value = v;
    return ok;
}

bool is_loop(const char* name) { return std::strncmp(name, "loop", 4) == 0; }

bool disk_order(const DiskName& a, const DiskName& b) {
    if (is_loop(a.name) != is_loop(b.name)) return !is_loop(a.name);
    return strverscmp(a.name, b.name) < 0;
}

int list_disks(DiskName* names) {
    DIR* d = opendir("/sys/block");
    if (!d) return 0;
    int count = 0;
    while (dirent* e = readdir(d)) {
        uint64_t size = 0;
        if (e->d_name[0] == '.' || is_excluded(e->d_name) || std::strlen(e->d_name) >= sizeof names[0].name) continue;
        if (!read_number(e->d_name, "size", &size) || size == 0 || count == MAX_DISKS) continue;
        std::strcpy(names[count++].name, e->d_name);
    }
    closedir(d);
    std::sort(names, names + count, disk_order);
    return count;
}

bool disk_name(int disk, DiskName* out) {
    DiskName names[MAX_DISKS];
    int count = list_disks(names);
    if (disk < 0 || disk >= count) return false;
    *out = names[disk];
    return true;
}

}  // namespace

bool platform_disk_exists(int disk) {
    DiskName n;
    return disk_name(disk, &n);
}

bool platform_disk_geometry(int disk, DiskGeometry* out) {
    DiskName n;
    uint64_t sectors = 0, block = 0, removable = 0;
    if (!disk_name(disk, &n) || !read_number(n.name, "size", &sectors) ||
        !read_number(n.name, "queue/logical_block_size", &block) || block == 0)
        return false;
    read_number(n.name, "removable", &removable);
    *out = {};
    out->disk_size = sectors * 512;  // sysfs counts 512-byte units whatever the block size
    out->bytes_per_sector = static_cast<uint32_t>(block);
    // The usual translated geometry of large disks: 255 heads, 63 sectors.
    out->tracks_per_cylinder = 255;
    out->sectors_per_track = 63;
    out->cylinders = out->disk_size / (255ull * 63 * block);
    out->removable = removable != 0;
    std::snprintf(out->device, sizeof out->device, "/dev/%s", n.name);
    return true;
}

DiskOpenResult platform_open_disk(int disk, int* handle) {
    DiskGeometry g;
    if (!platform_disk_geometry(disk, &g)) return DiskOpenResult::NotFound;
    int fd = open(g.device, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == EACCES || errno == EPERM ? DiskOpenResult::AccessDenied : DiskOpenResult::Failed;
    *handle = fd;
    return DiskOpenResult::Opened;
}

bool platform_read_disk(int handle, uint64_t offset, void* buffer, size_t n) {
    uint8_t* p = static_cast<uint8_t*>(buffer);
    while (n > 0) {
        ssize_t got = pread(handle, p, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        offset += static_cast<uint64_t>(got);
        n -= static_cast<size_t>(got);
    }
    return true;
}

void platform_close_disk(int handle) { close(handle); }
