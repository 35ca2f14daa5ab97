// Opening, reading and writing files on Linux and other POSIX systems. An
// OUTPUT file is written beside the file it replaces and renamed over it
// when it is closed with commit.
#include "platform/files.h"
#include "platform/posix_system_name.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// An OUTPUT file being written beside the file it will replace.
struct Replacement {
    int fd;  // -1: entry free
    char temp[PATH_MAX];
    char target[PATH_MAX];
};
constexpr int REPLACEMENT_SLOTS = 20;
Replacement replacements[REPLACEMENT_SLOTS];
bool replacements_ready = false;

Replacement* find_replacement(int fd) {
    if (!replacements_ready) {
        for (Replacement& r : replacements) r.fd = -1;
        replacements_ready = true;
    }
    for (Replacement& r : replacements)
        if (r.fd == fd) return &r;
    return nullptr;
}

int open_retrying(const char* name, int flags, mode_t mode = 0) {
    int fd;
    do fd = open(name, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool is_folder_fd(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

// Opens for reading without waiting on a pipe that has no writer yet.
int open_for_reading(const char* name) {
    int fd = open_retrying(name, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return -1;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The fresh file of an OUTPUT open: hidden, in the folder of the file it
// replaces, with that file's permissions.
int open_replacement(const char* name, const struct stat* old) {
    Replacement* slot = find_replacement(-1);
    if (!slot) return -1;
    // An absolute name, links followed (the file a link names is replaced,
    // not the link), so a CHDIR before CLOSE does not lose the file.
    char target[PATH_MAX];
    if (!full_file_name(name, target, sizeof target)) return -1;
    const char* slash = std::strrchr(target, '/');
    int folder_length = slash ? static_cast<int>(slash - target + 1) : 0;
    const char* base = target + folder_length;
    if (std::snprintf(slot->temp, sizeof slot->temp, "%.*s.%s.XXXXXX", folder_length, target, base) >=
        static_cast<int>(sizeof slot->temp))
        return -1;
    int fd = mkostemp(slot->temp, O_CLOEXEC);
    if (fd < 0) return -1;
    fchmod(fd, old ? (old->st_mode & 07777) : new_file_mode());
    std::strcpy(slot->target, target);
    slot->fd = fd;
    return fd;
}

int open_output(const char* name) {
    struct stat old;
    bool exists = stat(name, &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return -1;
    if (exists && !S_ISREG(old.st_mode)) {  // a device or a pipe: written in place
        int fd = open_retrying(name, O_RDWR | O_TRUNC);
        return fd >= 0 ? fd : open_retrying(name, O_WRONLY | O_TRUNC);
    }
    if (exists && access(name, W_OK) != 0) return -1;  // a read-only file stays
    int fd = open_replacement(name, exists ? &old : nullptr);
    if (fd >= 0) return fd;
    // No room for a second file in that folder (or no right to create
    // one there): write the file itself.
    return open_retrying(name, O_RDWR | O_CREAT | O_TRUNC, 0666);
}

}  // namespace

FileHandle open_file_for_mode(const char* language_name, FileMode mode) {
    SystemName system(language_name);
    const char* name = system.text;
    if (!name[0]) return NO_FILE;
    int fd = -1;
    switch (mode) {
    case MODE_INPUT: fd = open_for_reading(name); break;
    case MODE_OUTPUT: fd = open_output(name); break;
    case MODE_APPEND:
    case MODE_RANDOM: fd = open_retrying(name, O_RDWR | O_CREAT, 0666); break;
    }
    if (fd < 0) return NO_FILE;
    if (is_folder_fd(fd)) {
        close(fd);
        return NO_FILE;
    }
    if (mode == MODE_APPEND) lseek(fd, 0, SEEK_END);
    return fd;
}

OpenResult open_regular_file(const char* language_name, FileHandle* handle) {
    *handle = NO_FILE;
    SystemName system(language_name);
    const char* name = system.text;
    if (!name[0]) return OpenResult::Missing;
    int fd = open_for_reading(name);
    if (fd < 0) return OpenResult::Missing;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return OpenResult::NotRegular;
    }
    *handle = fd;
    return OpenResult::Opened;
}

int64_t read_file_bytes(FileHandle handle, void* buffer, int64_t n) {
    if (handle < 0 || n <= 0) return 0;
    if (n > 2147483647) n = 2147483647;
    int64_t done = 0;
    while (done < n) {
        ssize_t got = read(static_cast<int>(handle), static_cast<char*>(buffer) + done, static_cast<size_t>(n - done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += got;
    }
    return done;
}

int64_t write_file_bytes(FileHandle handle, const void* buffer, int64_t n) {
    if (handle < 0 || n <= 0) return 0;
    if (n > 2147483647) n = 2147483647;
    int64_t done = 0;
    while (done < n) {
        ssize_t put = write(static_cast<int>(handle), static_cast<const char*>(buffer) + done,
                            static_cast<size_t>(n - done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += put;
    }
    return done;
}

uint64_t file_size(FileHandle handle) {
    struct stat st;
    if (handle < 0 || fstat(static_cast<int>(handle), &st) != 0) return 0;
    return static_cast<uint64_t>(st.st_size);
}

bool seek_file(FileHandle handle, int64_t offset) {
    return handle >= 0 && offset >= 0 && lseek(static_cast<int>(handle), offset, SEEK_SET) == offset;
}

bool close_file(FileHandle handle, bool commit) {
    if (handle < 0) return true;
    int fd = static_cast<int>(handle);
    Replacement* r = find_replacement(fd);
    if (!r) return close(fd) == 0;
    r->fd = -1;
    bool ok = commit && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(r->temp, r->target) == 0;
    if (!ok) unlink(r->temp);
    return ok || !commit;
}
