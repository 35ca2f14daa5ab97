// The graphics state; the drawing statements use it.
#include "graphics/graphics_state.h"

#include "console/framebuffer.h"

GraphicsState graphics_state;

void ensure_last_point() {
    if (graphics_state.last_point_set) return;
    graphics_state.last_x = framebuffer.width / 2;
    graphics_state.last_y = framebuffer.height / 2;
    graphics_state.last_point_set = true;
}
