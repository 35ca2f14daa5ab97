// The Windows console has no full-screen terminal host: the window serves
// the desktop and the headless mode the console.
#include "host/terminal/terminal_host.h"

int run_terminal() { return -1; }
