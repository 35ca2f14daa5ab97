// Volumes on Linux: the mounts of /proc/self/mounts that hold files of
// their own (block devices, network shares and the root), with labels from
// /dev/disk/by-label and sizes from statvfs.
#include "platform/volumes.h"

#include <dirent.h>
#include <fcntl.h>
#include <mntent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Finds the mounts that count as volumes, describes them, and gives read-only access to folders
// and files. Both volume calls go through walk_volumes, which reads the mount table afresh each
// time, filters it with is_volume and numbers what is left. An index therefore holds only while
// the mounts stay the same. Directory handles are DIR pointers passed as void, and file handles
// are plain descriptors; the caller closes both.
bool in_list(const char* word, const char* const* list) {
    for (; *list; list++)
        if (std::strcmp(word, *list) == 0) return true;
    return false;
}

// in_list stops at the null entry, so each of these lists has to end with one.
const char* const network_types[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "fuse.sshfs", "ceph", "glusterfs", nullptr};
const char* const optical_types[] = {"iso9660", "udf", nullptr};
const char* const memory_types[] = {"tmpfs", "ramfs", nullptr};

bool is_system_folder(const char* dir) {
    static const char* const prefixes[] = {"/proc", "/sys", "/dev", "/run"};
    for (const char* p : prefixes) {
        size_t n = std::strlen(p);
        // The prefix must end at a path boundary: /dev/shm is a system folder, /devices is not.
        if (std::strncmp(dir, p, n) == 0 && (dir[n] == 0 || dir[n] == '/')) return true;
    }
    return false;
}

bool is_volume(const mntent* m) {
    // The root comes first because its source may be neither a device nor a share, as with a
    // container's overlay, and would fail the tests below.
    if (std::strcmp(m->mnt_dir, "/") == 0) return true;
    if (is_system_folder(m->mnt_dir)) return false;
    bool device = std::strncmp(m->mnt_fsname, "/dev/", 5) == 0;
    if (!device && !in_list(m->mnt_type, network_types)) return false;
    struct stat s;  // bind mounts of single files are not volumes
    return stat(m->mnt_dir, &s) == 0 && S_ISDIR(s.st_mode);
}

// The kernel's removable flag of a device's disk (a partition asks its disk).
bool device_removable(const char* device) {
    char resolved[PATH_MAX], path[PATH_MAX + 64];
    if (!realpath(device, resolved)) return false;
    const char* name = std::strrchr(resolved, '/');
    // A partition has no removable file of its own. Its entry in /sys/class/block is a link into
    // the disk's folder, so for sda1 the parent reached by the second form is sda.
    static const char* const forms[] = {"/sys/class/block/%s/removable", "/sys/class/block/%s/../removable"};
    for (const char* form : forms) {
        std::snprintf(path, sizeof path, form, name + 1);
        if (FILE* f = std::fopen(path, "r")) {
            int flag = 0;
            bool ok = std::fscanf(f, "%d", &flag) == 1;
            std::fclose(f);
            if (ok) return flag != 0;
        }
    }
    return false;
}

const char* drive_type(const mntent* m) {
    // The file system type is tested before the device, so a disc mounted from /dev/sr0 is optical
    // and not removable.
    if (in_list(m->mnt_type, network_types)) return "network";
    if (in_list(m->mnt_type, optical_types)) return "optical";
    if (in_list(m->mnt_type, memory_types)) return "ramdisk";
    if (std::strncmp(m->mnt_fsname, "/dev/", 5) != 0) return "unknown";
    return device_removable(m->mnt_fsname) ? "removable" : "fixed";
}

// by-label names escape unusual bytes as \xHH.
void unescape_label(const char* in, char* out, size_t capacity) {
    size_t n = 0;
    while (*in && n + 1 < capacity) {
        unsigned value;
        // Four input characters become one byte: \x20 turns into a space.
        if (in[0] == '\\' && in[1] == 'x' && std::sscanf(in + 2, "%2x", &value) == 1) {
            out[n++] = static_cast<char>(value);
            in += 4;
        } else {
            out[n++] = *in++;
        }
    }
    out[n] = 0;
}

void find_label(const char* device, char* label, size_t capacity) {
    label[0] = 0;
    char wanted[PATH_MAX], candidate[PATH_MAX], path[PATH_MAX + 300];
    // The by-label entries are links to device nodes, so both sides are resolved before they are
    // compared.
    if (!realpath(device, wanted)) return;
    DIR* d = opendir("/dev/disk/by-label");
    if (!d) return;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::snprintf(path, sizeof path, "/dev/disk/by-label/%s", e->d_name);
        if (realpath(path, candidate) && std::strcmp(candidate, wanted) == 0) {
            unescape_label(e->d_name, label, capacity);
            break;
        }
    }
    closedir(d);
}

// Walks the volumes; stops at index (returning its entry) or at the end.
int walk_volumes(int index, VolumeInfo* out) {
    FILE* f = setmntent("/proc/self/mounts", "r");
    if (!f) return -1;
    int count = 0;
    char seen[64][512];  // mount points already counted
    while (mntent* m = getmntent(f)) {
        if (!is_volume(m) || std::strlen(m->mnt_dir) >= sizeof seen[0]) continue;
        bool repeated = false;
        // A folder mounted over again appears more than once in the table; only its first line
        // gets a number. The comparison covers the first 64 volumes.
        for (int i = 0; i < count && i < 64; i++) repeated = repeated || std::strcmp(seen[i], m->mnt_dir) == 0;
        if (repeated) continue;
        if (count < 64) std::strcpy(seen[count], m->mnt_dir);
        // platform_volume_count passes -1, which matches no count, so its null out is not touched.
        if (count == index) {
            *out = {};
            std::snprintf(out->root, sizeof out->root, "%s", m->mnt_dir);
            std::snprintf(out->file_system, sizeof out->file_system, "%s", m->mnt_type);
            out->drive_type = drive_type(m);
            if (std::strncmp(m->mnt_fsname, "/dev/", 5) == 0) find_label(m->mnt_fsname, out->label, sizeof out->label);
            struct statvfs s;
            if (statvfs(m->mnt_dir, &s) == 0) {
                out->space_known = true;
                out->total_bytes = static_cast<uint64_t>(s.f_blocks) * s.f_frsize;
                // f_bavail leaves out the blocks reserved for root, unlike f_bfree. Both counts
                // are in units of f_frsize: 1000 blocks of 4096 give 4096000 bytes.
                out->free_bytes = static_cast<uint64_t>(s.f_bavail) * s.f_frsize;
            }
        }
        // The walk goes on after the entry is filled, so the result is the full count for either
        // caller.
        count++;
    }
    endmntent(f);
    return count;
}

}  // namespace

int platform_volume_count() { return walk_volumes(-1, nullptr); }

bool platform_volume(int index, VolumeInfo* out) {
    // Entry 2 exists only if at least 3 volumes were counted; the -1 of an unreadable table fails
    // as well.
    return index >= 0 && walk_volumes(index, out) > index;
}

void* platform_open_directory(const char* path) { return opendir(path); }

bool platform_next_entry(void* directory, DirectoryEntry* out) {
    DIR* d = static_cast<DIR*>(directory);
    while (dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        std::snprintf(out->name, sizeof out->name, "%s", e->d_name);
        struct stat s;
        // Links count as what they point to; a broken one as a file.
        if (fstatat(dirfd(d), e->d_name, &s, 0) != 0 && fstatat(dirfd(d), e->d_name, &s, AT_SYMLINK_NOFOLLOW) != 0)
            s = {};
        out->is_directory = S_ISDIR(s.st_mode);
        // Folders, devices and pipes report 0, as does an entry whose status could not be read.
        out->size = S_ISREG(s.st_mode) ? static_cast<uint64_t>(s.st_size) : 0;
        return true;
    }
    return false;
}

void platform_close_directory(void* directory) { closedir(static_cast<DIR*>(directory)); }

int platform_open_file_read(const char* path) {
    // Non-blocking, so that a named pipe cannot hang the monitor.
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat s;
    // open with O_RDONLY succeeds on a folder, so it has to be refused here, and its descriptor
    // closed.
    if (fstat(fd, &s) != 0 || S_ISDIR(s.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

int64_t platform_read_file(int handle, void* buffer, size_t n) {
    for (;;) {
        ssize_t got = read(handle, buffer, n);
        if (got < 0 && errno == EINTR) continue;
        // The descriptor is non-blocking: a pipe with a writer but no data yet gives EAGAIN, which
        // the caller sees as the end of the file.
        if (got < 0 && errno == EAGAIN) return 0;
        return got;
    }
}

void platform_close_file(int handle) { close(handle); }

PathKind platform_path_kind(const char* path) {
    struct stat s;
    // stat follows links, so a broken link is Missing, as is a path that may not be searched.
    if (stat(path, &s) != 0) return PathKind::Missing;
    return S_ISDIR(s.st_mode) ? PathKind::Directory : PathKind::File;
}
