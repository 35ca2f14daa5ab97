// The headless mode: keys from standard input, the console transcript to
// standard output, the interpreter on the calling thread.
#pragma once

int run_headless();
