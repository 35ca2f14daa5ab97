// Input bytes on POSIX systems.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "host/stdin_bytes.h"
#include "interp/key_queue.h"

int64_t input_read(int fd, void* buffer, size_t n) {
    // A close request (a signal) ends the wait as the end of the input does.
    while (!input_ready(fd, 100))
        if (stop_is_requested()) return 0;
    ssize_t got;
    do got = read(fd, buffer, n);
    while (got < 0 && errno == EINTR);
    return got;
}

bool input_ready(int fd, int milliseconds) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, milliseconds) > 0;
}
