// Close signals on POSIX systems: blocked in every thread and taken by one
// thread of their own with sigwait, so nothing async-signal-unsafe runs in
// a handler. A broken pipe is no signal either: a write to a closed pipe
// fails with an error ("Disk I/O error" for a file, exit status 1 for the
// transcript) instead of ending the process with its files unwritten.
#include "host/close_signals.h"

#include <signal.h>
#include <unistd.h>

#include <thread>

#include "host/terminal/terminal.h"
#include "interp/key_queue.h"
#include "platform/files.h"

namespace {

sigset_t close_signals;

void wait_for_close_signals() {
    bool asked = false;
    for (int number; sigwait(&close_signals, &number) == 0;) {
        if (!asked) {
            asked = true;
            request_stop();
            continue;
        }
        discard_unfinished_outputs();
        terminal_keys_end();
        _exit(1);
    }
}

}  // namespace

void watch_close_signals() {
    signal(SIGPIPE, SIG_IGN);
    sigemptyset(&close_signals);
    for (int s : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&close_signals, s);
    if (pthread_sigmask(SIG_BLOCK, &close_signals, nullptr) != 0) return;
    try {
        std::thread(wait_for_close_signals).detach();
    } catch (...) {
        pthread_sigmask(SIG_UNBLOCK, &close_signals, nullptr);
    }
}
