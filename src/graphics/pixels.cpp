// Pixel writes and lines. Lines are walked only across the visible part,
// with the minor coordinate of each step computed directly, so the pixels
// are those of the step-by-step Bresenham walk from the start point.
#include "console/framebuffer.h"
#include "console/pending_scrolls.h"
#include "console/screen_watch.h"
#include "graphics/graphics_state.h"
#include "graphics/primitives.h"
#include "graphics/screen_modes.h"

namespace {

using Wide = __int128;
using UWide = unsigned __int128;

Wide magnitude(Wide v) { return v < 0 ? -v : v; }

// The minor offset after k major steps of a line that moves minor pixels
// along major steps: k * minor / major rounded, a half rounding up.
UWide minor_offset(UWide k, UWide minor, UWide major) {
    if (major == 0) return 0;
    UWide product = k * minor;
    UWide q = product / major, r = product % major;
    return q + (2 * r >= major ? 1 : 0);
}

void store(int64_t x, int64_t y, uint32_t colour) {
    settle_pixels();
    if (screen_mode_scaled()) store_mode_pixel(x, y, colour);
    else framebuffer.pixels[static_cast<size_t>(y) * framebuffer.pitch + static_cast<size_t>(x)] = colour;
    note_screen_change();
}

}  // namespace

ClipRect screen_clip() {
    if (screen_mode.number != NO_SCREEN_MODE) return {0, 0, screen_mode.width - 1, screen_mode.height - 1};
    return {0, 0, static_cast<int64_t>(framebuffer.width) - 1, static_cast<int64_t>(framebuffer.height) - 1};
}

ClipRect drawing_clip() {
    ClipRect c = screen_clip();
    if (graphics_state.view_active) {
        if (graphics_state.view_left > c.left) c.left = graphics_state.view_left;
        if (graphics_state.view_top > c.top) c.top = graphics_state.view_top;
        if (graphics_state.view_right < c.right) c.right = graphics_state.view_right;
        if (graphics_state.view_bottom < c.bottom) c.bottom = graphics_state.view_bottom;
    }
    return c;
}

void plot_pixel(int64_t x, int64_t y, uint32_t colour) {
    ClipRect c = drawing_clip();
    if (x >= c.left && x <= c.right && y >= c.top && y <= c.bottom) store(x, y, colour);
}

void draw_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t colour) {
    draw_line_clipped(x1, y1, x2, y2, colour, drawing_clip());
}

void draw_line_clipped(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t colour, const ClipRect& clip) {
    Wide dx = static_cast<Wide>(x2) - x1, dy = static_cast<Wide>(y2) - y1;
    bool x_major = magnitude(dx) >= magnitude(dy);
    // Name the axes: the major one advances by one pixel at every step.
    Wide major_start = x_major ? x1 : y1, minor_start = x_major ? y1 : x1;
    Wide major_delta = x_major ? dx : dy, minor_delta = x_major ? dy : dx;
    Wide major_low = x_major ? clip.left : clip.top, major_high = x_major ? clip.right : clip.bottom;
    Wide minor_low = x_major ? clip.top : clip.left, minor_high = x_major ? clip.bottom : clip.right;
    int major_step = major_delta < 0 ? -1 : 1, minor_step = minor_delta < 0 ? -1 : 1;
    Wide steps = magnitude(major_delta);
    // The steps whose major coordinate lies inside the clip range.
    Wide first = major_step > 0 ? major_low - major_start : major_start - major_high;
    Wide last = major_step > 0 ? major_high - major_start : major_start - major_low;
    if (first < 0) first = 0;
    if (last > steps) last = steps;
    for (Wide k = first; k <= last; k++) {
        Wide offset = static_cast<Wide>(minor_offset(static_cast<UWide>(k), static_cast<UWide>(magnitude(minor_delta)),
                                                     static_cast<UWide>(steps)));
        Wide minor = minor_start + minor_step * offset;
        if (minor < minor_low || minor > minor_high) continue;
        Wide major = major_start + major_step * k;
        if (x_major) store(static_cast<int64_t>(major), static_cast<int64_t>(minor), colour);
        else store(static_cast<int64_t>(minor), static_cast<int64_t>(major), colour);
    }
}
