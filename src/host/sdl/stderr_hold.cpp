#include "host/sdl/stderr_hold.h"

#include <unistd.h>

StderrHold hold_stderr() {
    StderrHold hold{-1, std::tmpfile()};
    if (!hold.held) return hold;
    std::fflush(stderr);
    hold.saved = dup(STDERR_FILENO);
    if (hold.saved < 0 || dup2(fileno(hold.held), STDERR_FILENO) < 0) {
        if (hold.saved >= 0) close(hold.saved);
        hold.saved = -1;
    }
    return hold;
}

void release_stderr(StderrHold& hold, bool show) {
    if (hold.saved >= 0) {
        std::fflush(stderr);
        dup2(hold.saved, STDERR_FILENO);
        close(hold.saved);
        if (show) {
            std::rewind(hold.held);
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, hold.held)) > 0) std::fwrite(buffer, 1, n, stderr);
            std::fflush(stderr);
        }
    }
    if (hold.held) std::fclose(hold.held);
    hold = {-1, nullptr};
}
