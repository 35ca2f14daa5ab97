// The graphics state; the drawing statements use it.
#include "graphics/graphics_state.h"

GraphicsState graphics_state;
