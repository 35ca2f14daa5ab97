#include "host/window.h"
int run_window() { return -1; }
bool interpreter_left_running() { return false; }
void show_start_failure(const char*) {}
