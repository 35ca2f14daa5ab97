// File and folder primitives on Linux and other POSIX systems.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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
    char target[PATH_MAX];
    if (old && realpath(name, target)) {
        // a link is followed, so the file it names is replaced, not the link
    } else if (std::snprintf(target, sizeof target, "%s", name) >= static_cast<int>(sizeof target)) {
        return -1;
    }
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

FileHandle open_file_for_mode(const char* name, FileMode mode) {
    if (!name || !name[0]) return NO_FILE;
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

OpenResult open_regular_file(const char* name, FileHandle* handle) {
    *handle = NO_FILE;
    if (!name || !name[0]) return OpenResult::Missing;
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

bool delete_file(const char* name) {
    struct stat st;
    if (!name[0] || lstat(name, &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return unlink(name) == 0;
}

bool rename_file(const char* old_name, const char* new_name) {
    if (!old_name[0] || !new_name[0]) return false;
    if (renameat2(AT_FDCWD, old_name, AT_FDCWD, new_name, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: look first.
    struct stat st;
    if (lstat(new_name, &st) == 0) return false;
    return rename(old_name, new_name) == 0;
}

bool change_folder(const char* path) { return path[0] && chdir(path) == 0; }
bool make_folder(const char* path) { return path[0] && mkdir(path, 0777) == 0; }
bool remove_folder(const char* path) { return path[0] && rmdir(path) == 0; }

namespace {

struct FolderState {
    std::vector<FolderEntry> entries;
    size_t next;
};

// Names in the order of a case-blind comparison, as the folders of the
// classic systems list them, rather than in the order of the directory's
// hash table.
bool listed_before(const FolderEntry& a, const FolderEntry& b) {
    int c = strcasecmp(a.name, b.name);
    return c != 0 ? c < 0 : std::strcmp(a.name, b.name) < 0;
}

void describe_entry(const char* folder, const char* name, FolderEntry* entry) {
    std::strcpy(entry->name, name);
    char full[PATH_MAX * 2];
    size_t n = std::strlen(folder);
    const char* separator = n && folder[n - 1] != '/' ? "/" : "";
    std::snprintf(full, sizeof full, "%s%s%s", folder, separator, name);
    struct stat st;
    entry->is_link = lstat(full, &st) == 0 && S_ISLNK(st.st_mode);
    entry->is_folder = stat(full, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool open_folder(const char* path, FolderSearch* search) {
    search->state = nullptr;
    DIR* dir = opendir(path[0] ? path : ".");
    if (!dir) return false;
    FolderState* s = new FolderState;
    s->next = 0;
    while (dirent* d = readdir(dir)) {
        if (!std::strcmp(d->d_name, ".") || !std::strcmp(d->d_name, "..")) continue;
        if (std::strlen(d->d_name) >= sizeof(FolderEntry::name)) continue;
        s->entries.emplace_back();
        describe_entry(path, d->d_name, &s->entries.back());
    }
    closedir(dir);
    std::sort(s->entries.begin(), s->entries.end(), listed_before);
    search->state = s;
    return true;
}

bool next_folder_entry(FolderSearch* search, FolderEntry* entry) {
    FolderState* s = static_cast<FolderState*>(search->state);
    if (!s || s->next >= s->entries.size()) return false;
    *entry = s->entries[s->next++];
    return true;
}

void close_folder(FolderSearch* search) {
    delete static_cast<FolderState*>(search->state);
    search->state = nullptr;
}

namespace {

// Copies page by page, so the count stops exactly where the memory does.
uint64_t copy_own_memory(uint64_t address, void* buffer, uint64_t n, bool to_memory) {
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    uint64_t done = 0;
    while (done < n) {
        uint64_t at = address + done;
        uint64_t chunk = page - at % page;
        if (chunk > n - done) chunk = n - done;
        iovec local = {static_cast<char*>(buffer) + done, chunk};
        iovec remote = {reinterpret_cast<void*>(at), chunk};
        ssize_t moved = to_memory ? process_vm_writev(getpid(), &local, 1, &remote, 1, 0)
                                  : process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
        if (moved <= 0) break;
        done += static_cast<uint64_t>(moved);
        if (static_cast<uint64_t>(moved) < chunk) break;
    }
    return done;
}

}  // namespace

uint64_t copy_from_own_memory(uint64_t address, void* buffer, uint64_t n) {
    return copy_own_memory(address, buffer, n, false);
}

uint64_t copy_to_own_memory(uint64_t address, const void* buffer, uint64_t n) {
    return copy_own_memory(address, const_cast<void*>(buffer), n, true);
}
