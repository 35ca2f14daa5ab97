// Graphics state shared with the console: the last point, VIEW and WINDOW.
#pragma once
#include <cstdint>

struct GraphicsState {
    int64_t last_x, last_y;  // pixel coordinates
    bool last_point_set;
    // VIEW: inclusive pixel bounds inside the framebuffer, left < right, top < bottom.
    bool view_active;
    bool view_screen;  // VIEW SCREEN: coordinates stay absolute
    int64_t view_left, view_top, view_right, view_bottom;
    // WINDOW: logical corners as written, unsorted.
    bool window_active;
    bool window_screen;  // WINDOW SCREEN: the y axis points down
    double window_x1, window_y1, window_x2, window_y2;
};
extern GraphicsState graphics_state;

// Sets the last point to the middle of the screen when it is not set yet.
void ensure_last_point();
