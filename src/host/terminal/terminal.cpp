// Key-at-a-time terminal input: the headless mode used by hand, and the
// terminal host, which also owns the screen.
#include "host/terminal/terminal.h"

#include <errno.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>


namespace {

termios saved;
bool active = false;
const char* leave_text = nullptr;

void restore_on_signal(int signal_number) {
    terminal_keys_end();
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

// write() only: this also runs in signal handlers.
void write_all(const char* text) {
    size_t length = std::strlen(text);
    while (length > 0) {
        ssize_t n = ::write(STDOUT_FILENO, text, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

bool take_terminal(bool whole_screen) {
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return false;
    termios keys = saved;
    keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    if (whole_screen) {
        // Ctrl+S would freeze the screen we draw, Ctrl+Z hide it and the
        // quit key end us without a word: they, and Ctrl+C, arrive as keys.
        keys.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF));
        keys.c_lflag &= static_cast<tcflag_t>(~ISIG);
    }
    if (tcsetattr(STDIN_FILENO, TCSANOW, &keys) != 0) return false;
    active = true;
    std::atexit(terminal_keys_end);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(s, restore_on_signal);
    if (whole_screen)
        for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(s, restore_on_signal);
    return true;
}

}  // namespace

bool terminal_keys_begin() { return take_terminal(false); }

bool terminal_screen_begin(const char* enter, const char* leave) {
    if (!isatty(STDOUT_FILENO) || !take_terminal(true)) return false;
    leave_text = leave;
    write_all(enter);
    return true;
}

void terminal_keys_end() {
    if (!active) return;
    if (leave_text) write_all(leave_text);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    active = false;
}
