// The Win32 window host's shared state and its parts: presentation, input
// and the window procedure. Everything here runs on the window thread
// unless it says otherwise.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "host/paste_buffer.h"
#include "host/repaint_pacer.h"

// The interpreter thread's synchronous request for a framebuffer of another
// size: width and height in the parameters, answered 1 or 0.
constexpr UINT RESIZE_REQUEST = 0x8001;
// Posted from the interpreter thread when the key queue runs low while
// pasted keys wait: the window thread hands more over.
constexpr UINT PASTE_FEED = 0x8002;
constexpr UINT_PTR DISPLAY_TIMER = 1;
constexpr DWORD WINDOW_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
extern const wchar_t window_title[];

// A 32-bit top-down bitmap selected into its own memory context.
struct DibSurface {
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ original;  // what the context held before our first bitmap
    uint32_t* pixels;
    int width, height;
};

struct Win32Host {
    HWND window;
    DibSurface presentation;  // a copy of the framebuffer, refreshed each repaint
    DibSurface back_buffer;   // the client area, composed off screen
    bool fullscreen;
    int saved_x, saved_y;     // the window's corner before it went full screen
    RECT fullscreen_rect;     // the monitor it covers in full screen
    int size_corrections;     // made since the host last set the size
    ULONGLONG size_set_ms;    // when the host last set it: later sizes are the user's
    int client_width, client_height;  // the client size the host last set
    PasteBuffer paste;
    std::atomic<bool> paste_waiting;  // pasted keys wait on this side
    RepaintPacer pacer;
    bool cursor_on;           // the blink phase of the last repaint
};
extern Win32Host win32_host;

// win32_present.cpp
// The presentation bitmap for the framebuffer as it is.
bool create_presentation();
// Replaces the framebuffer and its presentation bitmap (only the four sizes
// the system knows) and fits the window to it unless full screen.
bool create_framebuffer_and_bitmap(uint32_t width, uint32_t height);
// Gives the window the client area for a framebuffer of width x height: its
// own size, or scaled down with its shape kept into the work area.
void set_client_size(uint32_t width, uint32_t height);
// After the window has changed size: when, shortly after the host set a
// size, it is no longer that size (or the whole monitor in full screen),
// sets it again, a few times at most, so that a window manager that insists
// cannot start an endless exchange. Later sizes are the user's.
void keep_window_size();
// At a display tick: asks for a repaint when the picture or the key cursor
// changed or the cursor blinks.
void repaint_if_due();
// Lets the window grow to the framebuffer's size even where that is larger
// than the screen the system assumes (Wine's first start assumes a small one).
void allow_window_size(MINMAXINFO* limits);
void present_framebuffer(HDC target);
void toggle_fullscreen();
void destroy_presentation();

// win32_input.cpp
// True when the key (a virtual-key code) was taken; repeat is true for the
// key held down.
bool handle_key_down(WPARAM key, bool repeat);
bool handle_character(WPARAM character);
// Moves waiting pasted keys into the key queue while it has room.
void feed_paste();
// The key queue's running_low: posts PASTE_FEED while a paste waits.
// Interpreter thread.
void keys_running_low();

// win32_window_proc.cpp
LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
