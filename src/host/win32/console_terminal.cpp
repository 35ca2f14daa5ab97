// Key-at-a-time input on the Windows console for the headless mode used by
// hand: no line input, no echo and Ctrl+C a key like any other (the keys
// themselves are read as events, see console_stdin.cpp), and escape
// sequences in the output, so that the host's mirror of the typing shows as
// at a terminal.
#include <windows.h>

#include <cstdlib>

#include "host/terminal/terminal.h"

namespace {

HANDLE input = INVALID_HANDLE_VALUE, output = INVALID_HANDLE_VALUE;
DWORD saved_input_mode = 0, saved_output_mode = 0;
bool active = false;

}  // namespace

bool terminal_keys_begin() {
    input = GetStdHandle(STD_INPUT_HANDLE);
    output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!GetConsoleMode(input, &saved_input_mode)) return false;
    DWORD keys = saved_input_mode & ~(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
    if (!SetConsoleMode(input, keys)) return false;
    if (GetConsoleMode(output, &saved_output_mode))
        SetConsoleMode(output, saved_output_mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    active = true;
    std::atexit(terminal_keys_end);
    return true;
}

void terminal_keys_end() {
    if (!active) return;
    SetConsoleMode(input, saved_input_mode);
    SetConsoleMode(output, saved_output_mode);
    active = false;
}
