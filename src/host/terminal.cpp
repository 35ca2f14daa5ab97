// Key-at-a-time terminal input for the headless mode used by hand.
#include "host/terminal.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>


namespace {

termios saved;
bool active = false;

void restore_on_signal(int signal_number) {
    terminal_keys_end();
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

}  // namespace

bool terminal_keys_begin() {
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return false;
    termios keys = saved;
    keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &keys) != 0) return false;
    active = true;
    std::atexit(terminal_keys_end);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(s, restore_on_signal);
    return true;
}

void terminal_keys_end() {
    if (!active) return;
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    active = false;
}
