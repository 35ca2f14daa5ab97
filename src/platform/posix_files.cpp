// Opening, reading and writing files on Linux and other POSIX systems. An
// OUTPUT file goes through the protected write (posix_protected_write.cpp).
#include "platform/files.h"
#include "platform/posix_system_name.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix_protected_write.h"

namespace {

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

// A regular file is read and written blocking; a pipe or a device is not,
// so that its reads and writes wait in pieces that a break can end.
void set_blocking_for_kind(int fd) {
    struct stat st;
    int flags = fcntl(fd, F_GETFL);
    bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    fcntl(fd, F_SETFL, regular ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

// A pipe or device with nothing to give or no room yet: waits a tenth of a
// second at a time, asking between the waits whether to give up.
bool wait_for(int fd, short events) {
    while (!(file_wait_abandoned && file_wait_abandoned())) {
        pollfd p{fd, events, 0};
        if (poll(&p, 1, 100) != 0) return true;
    }
    return false;
}

}  // namespace

bool (*file_wait_abandoned)() = nullptr;

FileHandle open_file_for_mode(const char* language_name, FileMode mode) {
    SystemName system(language_name);
    const char* name = system.text;
    if (!name[0]) return NO_FILE;
    int fd = -1;
    switch (mode) {
    // Without waiting for the other end of a pipe.
    case MODE_INPUT: fd = open_retrying(name, O_RDONLY | O_NONBLOCK); break;
    case MODE_OUTPUT: fd = open_protected_output(name, -1, false); break;
    case MODE_APPEND:
    case MODE_RANDOM: fd = open_retrying(name, O_RDWR | O_CREAT | O_NONBLOCK, 0666); break;
    }
    if (fd < 0) return NO_FILE;
    if (is_folder_fd(fd)) {
        close(fd);
        return NO_FILE;
    }
    set_blocking_for_kind(fd);
    if (mode == MODE_APPEND) lseek(fd, 0, SEEK_END);
    return fd;
}

FileHandle open_executable_output(const char* language_name, intptr_t model) {
    SystemName system(language_name);
    if (!system.text[0]) return NO_FILE;
    struct stat own;
    // Only the permission bits travel, never set-user-ID and the like.
    int permissions = fstat(static_cast<int>(model), &own) == 0 ? static_cast<int>(own.st_mode & 0777) : -1;
    return open_protected_output(system.text, permissions, true);
}

OpenResult open_regular_file(const char* language_name, FileHandle* handle) {
    *handle = NO_FILE;
    SystemName system(language_name);
    const char* name = system.text;
    if (!name[0]) return OpenResult::Missing;
    int fd = open_retrying(name, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return OpenResult::Missing;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return OpenResult::NotRegular;
    }
    set_blocking_for_kind(fd);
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
        if (got < 0 && errno == EAGAIN && done == 0 && wait_for(static_cast<int>(handle), POLLIN)) continue;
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
        if (put < 0 && errno == EAGAIN && wait_for(static_cast<int>(handle), POLLOUT)) continue;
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
    bool was_protected;
    bool ok = close_protected_output(fd, commit, &was_protected);
    return was_protected ? ok : close(fd) == 0;
}
