// Holds back what is written on standard error for a while (the window
// library's complaints while it opens a window, which a user need not see
// when the window opens), then drops it or lets it through.
#pragma once
#include <cstdio>

struct StderrHold {
    int saved;    // the real standard error, -1 when nothing is held
    FILE* held;   // what was written meanwhile
};

StderrHold hold_stderr();
// Puts standard error back; show writes out what was held.
void release_stderr(StderrHold& hold, bool show);
