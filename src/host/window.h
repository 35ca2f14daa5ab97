// The host window. Returns the exit status, or -1 when no window can be
// opened (no display), in which case the caller runs headless.
#pragma once

int run_window();
