// What the interpreter thread asks of the window thread. SCREEN's resize is
// synchronous: the caller posts an event and waits until the window thread
// has replaced the framebuffer (or refused), so the buffer never changes
// under a drawing interpreter. The close request just posts a quit.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "console/screen_watch.h"
#include "host/sdl/sdl_window.h"
#include "interp/host_link.h"

namespace {

struct ResizeCall {
    std::mutex lock;
    std::condition_variable answered_event;
    bool answered;
    bool result;
    bool refused;  // the window is going away: every request fails at once
    uint32_t width, height;
};
ResizeCall call;

std::atomic<bool> tick_pending{false};

bool request_resize(uint32_t width, uint32_t height) {
    std::unique_lock<std::mutex> guard(call.lock);
    if (call.refused) return false;
    call.answered = false;
    call.width = width;
    call.height = height;
    SDL_Event e = {};
    e.type = window_host.event_base + EVENT_RESIZE;
    if (sdl.PushEvent(&e) != 1) return false;
    call.answered_event.wait(guard, [] { return call.answered; });
    return call.result;
}

void request_close() {
    std::lock_guard<std::mutex> guard(call.lock);
    if (call.refused) return;
    SDL_Event e = {};
    e.type = SDL_QUIT;
    sdl.PushEvent(&e);
}

// Runs on SDL's timer thread, which alone keeps the pacer: a tick is posted
// only when there is something to repaint or a paste to feed, so an idle
// window thread sleeps. One tick waits in the event queue at most.
Uint32 display_tick(Uint32 interval, void*) {
    if (tick_pending.load()) return interval;
    RepaintPlan plan = plan_repaint(window_host.pacer, screen_changes.load(std::memory_order_acquire),
                                    key_cursor_state(), pacer_clock_ms(), false);
    if (!plan.repaint && !window_host.paste_waiting) return interval;
    SDL_Event e = {};
    e.type = window_host.event_base + EVENT_DISPLAY_TICK;
    e.user.code = (plan.repaint ? TICK_REPAINT : 0) | (plan.cursor_on ? TICK_CURSOR_ON : 0);
    tick_pending = true;
    if (sdl.PushEvent(&e) != 1) tick_pending = false;
    return interval;
}

}  // namespace

void install_host_requests() {
    call.refused = false;
    // Nothing is echoed anywhere but in the window, whose thread pushes keys.
    install_host_link({
        .resize_request = request_resize,
        .close_request = request_close,
        .transcript = nullptr,
        .entered_line = nullptr,
        .editor_key = nullptr,
        .keys = nullptr,
        .keys_running_low = keys_running_low,
        .bell = nullptr,
    });
}

void answer_resize_request() {
    uint32_t width, height;
    {
        std::lock_guard<std::mutex> guard(call.lock);
        if (call.answered) return;
        width = call.width;
        height = call.height;
    }
    // The caller is blocked until the answer, so the framebuffer is ours.
    bool ok = resize_framebuffer(width, height);
    std::lock_guard<std::mutex> guard(call.lock);
    call.result = ok;
    call.answered = true;
    call.answered_event.notify_one();
}

void refuse_host_requests() {
    std::lock_guard<std::mutex> guard(call.lock);
    call.refused = true;
    call.result = false;
    call.answered = true;
    call.answered_event.notify_one();
}

uint32_t start_display_timer() {
    tick_pending = false;
    return static_cast<uint32_t>(sdl.AddTimer(16, display_tick, nullptr));
}

void display_tick_taken() { tick_pending = false; }
