// The host window. Returns the exit status, or -1 when no window can be
// opened (no display, or no window library on the system), in which case
// the caller runs in the terminal or headless.
#pragma once

int run_window();
// True when the window closed but the interpreter thread did not end in
// time: the process must then end without tearing anything down under it.
bool interpreter_left_running();
// Shows a start-up failure in a message box, when a display can show one.
void show_start_failure(const char* message);
