// Executable files on Linux and other POSIX systems.
#include "platform/executable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix_system_name.h"

namespace {

int fd_of(ExecutableFile file) { return static_cast<int>(file.handle); }

// The running image itself, even when its file was renamed since it started.
const char* own_executable_link = "/proc/self/exe";

}  // namespace

void read_as_own_executable(const char* name) { own_executable_link = name; }

ExecutableFile open_own_executable() {
    return {open(own_executable_link, O_RDONLY | O_CLOEXEC)};
}

bool close_executable_file(ExecutableFile& file) {
    bool ok = file.handle < 0 || close(fd_of(file)) == 0;
    file.handle = -1;
    return ok;
}

bool executable_file_size(ExecutableFile file, uint64_t* size) {
    struct stat s;
    if (fstat(fd_of(file), &s) != 0 || s.st_size < 0) return false;
    *size = static_cast<uint64_t>(s.st_size);
    return true;
}

bool executable_file_seek(ExecutableFile file, uint64_t offset) {
    if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
    return lseek(fd_of(file), static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

int64_t executable_file_read(ExecutableFile file, void* buffer, size_t n) {
    ssize_t got;
    do got = read(fd_of(file), buffer, n);
    while (got < 0 && errno == EINTR);
    return got;
}

int64_t executable_file_write(ExecutableFile file, const void* buffer, size_t n) {
    ssize_t put;
    do put = write(fd_of(file), buffer, n);
    while (put < 0 && errno == EINTR);
    return put;
}
