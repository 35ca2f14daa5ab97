#include "host/sdl/x11_window_loss.h"

#include <atomic>

#include "host/sdl/x11_library.h"
#include "interp/key_queue.h"

namespace {

XErrorHandler sdl_handler = nullptr;
std::atomic<bool> lost{false};

int on_x_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        if (!lost.exchange(true)) request_stop();
        return 0;
    }
    return sdl_handler ? sdl_handler(display, error) : 0;
}

}  // namespace

void watch_for_window_loss() {
    const X11Library* x = x11_library();
    if (x) sdl_handler = x->XSetErrorHandler(on_x_error);
}

bool window_lost() { return lost; }
