// The window host on SDL2: one window titled "Corvale BASIC" whose client
// area is the framebuffer's size, a 16 ms display timer, the interpreter on
// its own thread, and the event loop on this one. Closing the window stops
// the interpreter and waits for it at most two seconds.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/framebuffer.h"
#include "host/interpreter_thread.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_window.h"
#include "host/sdl/stderr_hold.h"
#include "host/window.h"
#include "host/sdl/x11_window_loss.h"
#include "interp/host_link.h"
#include "interp/interpreter.h"
#include "interp/key_queue.h"

WindowHost window_host;

namespace {

const char window_title[] = "Corvale BASIC";

// Without an interpreter the window has nothing left to do.
void interpreter_ended() {
    if (host_link.close_request) host_link.close_request();
}

void close_window() {
    destroy_presentation();
    if (window_host.window) sdl.DestroyWindow(window_host.window);
    window_host.window = nullptr;
}

int start_failure(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    sdl.ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, window_title, message, window_host.window);
    close_window();
    sdl.Quit();
    return 1;
}

bool minimised() {
    return sdl.GetWindowFlags(window_host.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
}

void event_loop() {
    SDL_Event e;
    while (sdl.WaitEvent(&e)) {
        // A window destroyed under us ends the session as a close does;
        // the display timer's ticks bring us here within a blink.
        if (e.type == SDL_QUIT || window_lost()) return;
        if (e.type == window_host.event_base + EVENT_DISPLAY_TICK) {
            display_tick_taken();
            feed_paste();
            window_host.cursor_on = e.user.code & TICK_CURSOR_ON;
            if ((e.user.code & TICK_REPAINT) && !minimised()) repaint_now();
        } else if (e.type == window_host.event_base + EVENT_RESIZE) {
            answer_resize_request();
        } else if (e.type == window_host.event_base + EVENT_PASTE_FEED) {
            feed_paste();
        } else if (e.type == SDL_KEYDOWN) {
            handle_key_down(e.key);
        } else if (e.type == SDL_TEXTINPUT) {
            handle_text_input(e.text.text);
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            repaint_now();
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            window_size_changed();
            repaint_now();
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
            return;
        }
    }
}

// Stops the interpreter and waits for it; a thread that does not end in
// time is left to the end of the process, with the arenas it may be using.
// A window the window system destroyed is left as it is: SDL would destroy
// it again, and its X error would end the process once SDL has put back
// the X library's own handler.
void shut_down(SDL_TimerID timer) {
    bool window_exists = !window_lost();
    if (window_exists) sdl.HideWindow(window_host.window);
    sdl.RemoveTimer(timer);
    request_stop();
    refuse_host_requests();
    paste_clear(window_host.paste);
    window_host.paste_waiting = false;
    bool ended = wait_for_interpreter_thread();
    if (ended) {
        install_host_link({});
        close_sdl_audio();
    }
    if (!window_exists) return;
    close_window();
    if (ended) sdl.Quit();
}

// Video drivers that open no visible window: as good as no display.
bool invisible_driver() {
    const char* driver = sdl.GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

// Once the window is open SDL's log says nothing more.
void drop_log_message(void*, int, SDL_LogPriority, const char*) {}

// Opens the window and shows the framebuffer in it: 0, or -1 when there is
// no display, or 1 after a start-up failure.
int open_window() {
    if (!load_sdl_library()) return -1;
    if (sdl.Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return -1;
    if (invisible_driver()) {
        sdl.Quit();
        return -1;
    }
    window_host.event_base = sdl.RegisterEvents(EVENT_COUNT);
    window_host.pacer = new_repaint_pacer(std::getenv("CORVALE_CURSOR_BLINK"));
    window_host.cursor_on = true;
    window_host.window = sdl.CreateWindow(window_title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          static_cast<int>(framebuffer.width), static_cast<int>(framebuffer.height),
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window_host.event_base == static_cast<uint32_t>(-1) || !window_host.window) {
        std::fprintf(stderr, "corvale: could not create the window: %s\n", sdl.GetError());
        close_window();
        sdl.Quit();
        return 1;
    }
    if (!create_presentation()) return start_failure("Could not create the 1024x768 framebuffer.");
    FitRect size = window_fit(framebuffer.width, framebuffer.height);
    sdl.SetWindowSize(window_host.window, size.width, size.height);
    sdl.ShowWindow(window_host.window);
    repaint_now();
    open_sdl_audio();
    sdl.LogSetOutputFunction(drop_log_message, nullptr);
    return 0;
}

}  // namespace

int run_window() {
    // What the window library prints while it opens the window (a missing
    // XDG_RUNTIME_DIR, a display driver it tried first) is shown only when
    // no window opens.
    StderrHold hold = hold_stderr();
    int status = open_window();
    release_stderr(hold, status != 0);
    if (status != 0) return status;

    SDL_TimerID timer = static_cast<SDL_TimerID>(start_display_timer());
    if (!timer) return start_failure("Could not start the display timer.");

    // SDL sets X error handlers of its own while it makes and shows the
    // window: ours goes over the one it leaves.
    if (std::strcmp(sdl.GetCurrentVideoDriver(), "x11") == 0) watch_for_window_loss();
    install_host_requests();
    if (!start_interpreter_thread(interpreter_ended)) {
        sdl.RemoveTimer(timer);
        return start_failure("Could not start the BASIC interpreter thread.");
    }
    event_loop();
    shut_down(timer);
    return 0;
}

void show_start_failure(const char* message) {
    if (!load_sdl_library()) return;
    sdl.ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, window_title, message, nullptr);
}
