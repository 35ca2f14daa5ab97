// A terminal on standard input, used by hand: keys arrive one at a time
// without the terminal's own echo, so Esc can break a running program and
// the typing is mirrored by the host itself.
#pragma once
#include <cstdint>

// Switches the terminal to key-at-a-time input; false when it cannot.
// The previous settings come back at exit and on a fatal signal.
bool terminal_keys_begin();
// As terminal_keys_begin, for a host that owns the whole terminal: flow
// control and suspend keys are off too, enter is written now and leave
// when the settings come back (also from a signal handler).
bool terminal_screen_begin(const char* enter, const char* leave);
void terminal_keys_end();
// Mirrors one key the line editor took on the terminal.
void terminal_echo_key(uint32_t entry);
