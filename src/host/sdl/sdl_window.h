// The SDL window host's shared state and its parts: presentation, input and
// the requests the interpreter thread sends to the window thread. Everything
// here runs on the window thread unless it says otherwise.
#pragma once
#include "host/sdl/sdl_library.h"

#include <atomic>
#include <cstdint>

#include "host/letterbox.h"
#include "host/paste_buffer.h"
#include "host/repaint_pacer.h"

struct WindowHost {
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture;  // the presentation copy of the framebuffer
    uint32_t texture_width, texture_height;
    bool fullscreen;
    // The framebuffer changed size in full screen: the window is fitted to
    // it once the window manager has given back its windowed size.
    bool refit_pending;
    PasteBuffer paste;
    std::atomic<bool> paste_waiting;  // pasted keys wait: the timer must tick
    RepaintPacer pacer;  // the display timer's own
    bool cursor_on;      // the blink phase of the last repaint
    uint32_t event_base;   // first of our registered SDL event types
};
extern WindowHost window_host;

// Registered event types, offsets from window_host.event_base.
enum HostEvent : uint32_t { EVENT_DISPLAY_TICK, EVENT_RESIZE, EVENT_PASTE_FEED, EVENT_COUNT };
// A display tick's code: whether to repaint, and with the cursor on.
enum TickFlag : int32_t { TICK_REPAINT = 1, TICK_CURSOR_ON = 2 };

// sdl_present.cpp
bool create_presentation();  // the renderer, with nearest-pixel scaling
// Repaints now, the cursor in the phase of the last repaint.
void repaint_now();
void present_framebuffer(bool cursor_on);
// The client size for a framebuffer of that size on the window's display.
FitRect window_fit(uint32_t width, uint32_t height);
void toggle_fullscreen();
// On SDL_WINDOWEVENT_SIZE_CHANGED: a refit left over from full screen.
void window_size_changed();
// Replaces the framebuffer and fits the window to it unless full screen.
bool resize_framebuffer(uint32_t width, uint32_t height);
void destroy_presentation();

// sdl_input.cpp
void handle_key_down(const SDL_KeyboardEvent& key);
void handle_text_input(const char* text);
// Moves waiting pasted keys into the key queue while it has room.
void feed_paste();
// The key queue's running_low: asks for EVENT_PASTE_FEED while a paste
// waits. Interpreter thread.
void keys_running_low();

// sdl_requests.cpp
void install_host_requests();   // host_link's resize and close requests
void answer_resize_request();   // on EVENT_RESIZE
void refuse_host_requests();    // at shutdown: no request waits any more
uint32_t start_display_timer(); // 0 when it could not start
// On EVENT_DISPLAY_TICK: the next may be posted.
void display_tick_taken();
