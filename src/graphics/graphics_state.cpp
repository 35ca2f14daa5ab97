// The graphics state; the drawing statements use it.
#include "graphics/graphics_state.h"

#include "console/framebuffer.h"
#include "graphics/primitives.h"

GraphicsState graphics_state;

void ensure_last_point() {
    if (graphics_state.last_point_set) return;
    ClipRect s = screen_clip();
    graphics_state.last_x = (s.right + 1) / 2;
    graphics_state.last_y = (s.bottom + 1) / 2;
    graphics_state.last_point_set = true;
}
