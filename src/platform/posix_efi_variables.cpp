// EFI variables through the kernel's efivarfs: each variable is a file
// named Name-GUID whose first 4 bytes are its attributes. Opened read-only.
#include "platform/efi_variables.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

size_t platform_read_efi_global_variable(const char* name, uint8_t* buffer, size_t capacity) {
    char path[160];
    std::snprintf(path, sizeof path, "/sys/firmware/efi/efivars/%s-8be4df61-93ca-11d2-aa0d-00e098032b8c", name);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    uint8_t attributes[4];
    size_t have = 0, total = 0;
    bool failed = false;
    // The attributes first, then the data straight into the buffer.
    while (have < 4) {
        ssize_t got = read(fd, attributes + have, 4 - have);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) { failed = true; break; }
        have += static_cast<size_t>(got);
    }
    while (!failed && total < capacity) {
        ssize_t got = read(fd, buffer + total, capacity - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed = true;
        if (got <= 0) break;
        total += static_cast<size_t>(got);
    }
    // A variable larger than the buffer is not cut short: it fails.
    uint8_t extra;
    if (!failed && total == capacity && read(fd, &extra, 1) > 0) failed = true;
    close(fd);
    return failed ? 0 : total;
}
