// Input bytes on POSIX systems.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "host/stdin_bytes.h"

int64_t input_read(int fd, void* buffer, size_t n) {
    ssize_t got;
    do got = read(fd, buffer, n);
    while (got < 0 && errno == EINTR);
    return got;
}

bool input_ready(int fd, int milliseconds) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, milliseconds) > 0;
}
