// A window destroyed by the window system rather than closed through the
// window manager (another client's XDestroyWindow): SDL's X error handler
// would end the process with an X error at the next call on it. This one
// takes errors about windows that no longer exist as the window's end, so
// the host shuts down as after a close.
#pragma once

// Installs the handler over SDL's (after SDL has opened the display).
void watch_for_window_loss();
// True once an error said the window is gone.
bool window_lost();
