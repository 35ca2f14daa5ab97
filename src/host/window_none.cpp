// Builds without a window system have no window to open.
#include "host/window.h"

int run_window() { return -1; }
void show_start_failure(const char*) {}
