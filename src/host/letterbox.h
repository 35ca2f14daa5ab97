// Where the framebuffer goes in the window: scaled to fit with its aspect
// ratio kept, centred, black bars on the two sides it does not fill.
#pragma once
#include <cstdint>

struct FitRect {
    int32_t x, y, width, height;
};

// The picture's rectangle in a client area of client_width x client_height
// for a framebuffer of width x height. Every size must be at least 1.
FitRect letterbox_fit(uint32_t client_width, uint32_t client_height, uint32_t width, uint32_t height);

// As letterbox_fit, but sharp: the largest whole multiple of the
// framebuffer that fits, centred; only a client smaller than the
// framebuffer gets the scaled-down fit. The resizable window uses it.
FitRect sharp_fit(uint32_t client_width, uint32_t client_height, uint32_t width, uint32_t height);

// The window's client size for a framebuffer: its own size when it fits in
// the room (the desktop's work area less the window's frame, either of
// which may be unknown: 0 or less), else scaled down into it.
FitRect window_size_for(int32_t room_width, int32_t room_height, uint32_t width, uint32_t height);
