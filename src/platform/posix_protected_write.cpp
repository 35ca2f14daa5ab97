// The protected write of OUTPUT files on POSIX systems. The new contents go
// to a hidden temporary in the folder of the file they replace, locked
// while it is written, and are renamed over the old file only once all of
// them are on the disk. When no temporary can be made the write is refused:
// writing the old file in place would leave it cut by a full disk or a kill.
#include "platform/posix_protected_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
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
OutputRefusal refusal = OutputRefusal::BadName;

// Temporaries are ".NAME.corvale-XXXXXX": the tag keeps the stale-temporary
// sweep away from a user's own ".NAME.backup" and the like.
const char temp_tag[] = ".corvale-";
constexpr size_t TEMP_SUFFIX = 6;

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

mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int refuse(OutputRefusal why) {
    refusal = why;
    return -1;
}

OutputRefusal refusal_for(int error) {
    return error == EACCES || error == EPERM || error == EROFS ? OutputRefusal::Denied : OutputRefusal::NoTemporary;
}

bool is_temporary_of(const char* entry, const char* base) {
    size_t base_length = std::strlen(base), tag_length = sizeof temp_tag - 1;
    return entry[0] == '.' && std::strncmp(entry + 1, base, base_length) == 0 &&
           std::strncmp(entry + 1 + base_length, temp_tag, tag_length) == 0 &&
           std::strlen(entry + 1 + base_length + tag_length) == TEMP_SUFFIX;
}

// Temporaries of this file that no writer holds any more (a process killed
// before it could remove its own) are removed. A live writer, in this
// process or another, keeps its lock, so its temporary stays.
void remove_stale_temporaries(const char* folder, const char* base) {
    DIR* dir = opendir(folder);
    if (!dir) return;
    int dir_fd = dirfd(dir);
    while (dirent* e = readdir(dir)) {
        if (!is_temporary_of(e->d_name, base)) continue;
        int fd = openat(dir_fd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dir_fd, e->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

// The new file keeps the old one's owner and group where this process may
// give them, then its permissions (a change of owner clears set-ID bits).
void take_over_attributes(int fd, const struct stat* old, int permissions) {
    if (old && (old->st_uid != geteuid() || old->st_gid != getegid()) && fchown(fd, old->st_uid, old->st_gid) != 0)
        (void)fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    mode_t mode = permissions >= 0 ? static_cast<mode_t>(permissions) : old ? (old->st_mode & 07777) : new_file_mode();
    fchmod(fd, mode);
}

// The hidden temporary, in the folder of the file it replaces.
int open_replacement(const char* name, const struct stat* old, int permissions) {
    Replacement* slot = find_replacement(-1);
    if (!slot) return refuse(OutputRefusal::NoTemporary);
    // An absolute name, links followed (the file a link names is replaced,
    // not the link), so a CHDIR before CLOSE does not lose the file.
    char target[PATH_MAX];
    if (!full_file_name(name, target, sizeof target)) return refuse(OutputRefusal::BadName);
    const char* slash = std::strrchr(target, '/');
    int folder_length = slash ? static_cast<int>(slash - target + 1) : 0;
    const char* base = target + folder_length;
    char folder[PATH_MAX];
    std::snprintf(folder, sizeof folder, "%.*s", folder_length ? folder_length : 1, folder_length ? target : ".");
    remove_stale_temporaries(folder, base);
    if (std::snprintf(slot->temp, sizeof slot->temp, "%s.%s%sXXXXXX", folder_length ? folder : "", base, temp_tag) >=
        static_cast<int>(sizeof slot->temp))
        return refuse(OutputRefusal::NoTemporary);
    int fd = mkostemp(slot->temp, O_CLOEXEC);
    if (fd < 0) return refuse(refusal_for(errno));
    flock(fd, LOCK_EX);
    take_over_attributes(fd, old, permissions);
    std::strcpy(slot->target, target);
    slot->fd = fd;
    return fd;
}

}  // namespace

OutputRefusal last_output_refusal() { return refusal; }

int open_protected_output(const char* name, int permissions, bool refuse_pipes) {
    refusal = OutputRefusal::BadName;
    struct stat old;
    bool exists = stat(name, &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return -1;
    if (exists && !S_ISREG(old.st_mode)) {  // a device or a pipe: written in place
        if (refuse_pipes && S_ISFIFO(old.st_mode)) return -1;
        // Without waiting for a reader; the writes wait, and can be broken.
        int fd = open_retrying(name, O_RDWR | O_TRUNC | O_NONBLOCK);
        return fd >= 0 ? fd : open_retrying(name, O_WRONLY | O_TRUNC | O_NONBLOCK);
    }
    if (exists && access(name, W_OK) != 0) return -1;  // a read-only file stays
    // Renaming over one of its names would part the file from its others,
    // and writing it in place could leave it cut.
    if (exists && old.st_nlink > 1) return refuse(OutputRefusal::Linked);
    return open_replacement(name, exists ? &old : nullptr, permissions);
}

bool close_protected_output(int fd, bool commit, bool* was_protected) {
    Replacement* r = find_replacement(fd);
    *was_protected = r != nullptr;
    if (!r) return true;
    r->fd = -1;
    bool ok = commit && fsync(fd) == 0;
    ok = ok && rename(r->temp, r->target) == 0;
    if (!ok) unlink(r->temp);
    ok = close(fd) == 0 && ok;
    return ok || !commit;
}

void discard_unfinished_outputs() {
    if (!replacements_ready) return;
    for (Replacement& r : replacements)
        if (r.fd >= 0) unlink(r.temp);
}
