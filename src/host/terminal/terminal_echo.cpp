// The host's mirror of the typing at a terminal or console.
#include <cstdio>

#include "host/terminal/terminal.h"
#include "interp/key_queue.h"

// The editor works on its own screen; the terminal shows a running line, so
// typing, Backspace at the end of the text and the horizontal cursor keys
// are mirrored, and the rest is left to the line read back on Enter.
void terminal_echo_key(uint32_t entry) {
    uint16_t code = key_code(entry), c = key_char(entry);
    if (code == KEY_LEFT) std::fputs("\033[D", stdout);
    else if (code == KEY_RIGHT) std::fputs("\033[C", stdout);
    else if (code == 0 && c == CHAR_BACKSPACE) std::fputs("\b \b", stdout);
    else if (code == 0 && c >= 32 && c <= 254) std::fputc(c, stdout);
    std::fflush(stdout);
}
