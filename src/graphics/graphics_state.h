// Graphics state shared with the console: the last point, VIEW and WINDOW.
#pragma once
#include <cstdint>

struct GraphicsState {
    double last_x, last_y;
    bool last_point_set;
    bool view_active;
    uint32_t view_left, view_top, view_right, view_bottom;
    bool window_active;
};
extern GraphicsState graphics_state;
