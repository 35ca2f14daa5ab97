// The terminal host: the text screen drawn in the terminal the interpreter
// was started from, with the editor's keys read from it, for SSH sessions
// and consoles without a display.
#pragma once

// Runs the session; returns the exit status, or -1 when standard input and
// output are not a terminal that can show the screen (TERM=dumb cannot).
int run_terminal();
