// Lines and circles walked only over their visible part must light exactly
// the pixels of the step-by-step algorithms; the BMP head reader must judge
// every layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "graphics/bmp_header.h"
#include "graphics/graphics_state.h"
#include "graphics/graphics_statements.h"
#include "graphics/primitives.h"
#include "statement_runner.h"
#include "test_support.h"

namespace {

// Draws with the real kernels and statements into the shared framebuffer and compares the result
// with a plain reference. For lines and circles, each round blanks an area, walks the shape step
// by step into a Canvas that drops points outside it, draws the same shape and counts the pixels
// that differ. The fill is judged by counting colours over the whole screen, and the BMP head
// reader by a table of headers. Tests that draw first call prepare_test_interpreter, and circles
// also depend on the view held in graphics_state.
constexpr uint32_t WHITE = 0xFFFFFF;

// The expected picture of a clip rectangle, which is all that is compared.
struct Canvas {
    // All four edges are inclusive, hence the + 1 in every width and height: 0 to 63 is 64 pixels.
    ClipRect area;
    std::vector<uint32_t> pixels;
    explicit Canvas(const ClipRect& a)
        : area(a), pixels(static_cast<size_t>((a.right - a.left + 1) * (a.bottom - a.top + 1))) {}
    // Valid only for points inside the area. With an area from (200,150) to (399,299), point
    // (201,151) gives 1 * 200 + 1 = 201.
    size_t index(int64_t x, int64_t y) const {
        return static_cast<size_t>((y - area.top) * (area.right - area.left + 1) + (x - area.left));
    }
    void plot(int64_t x, int64_t y) {
        if (x >= area.left && x <= area.right && y >= area.top && y <= area.bottom) pixels[index(x, y)] = WHITE;
    }
};

// The textbook walks, one step at a time.
void reference_line(Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    // dy is kept negative so that one error term serves every slope. From (0,0) to (3,1), dx = 3,
    // dy = -1 and e = 2, and the walk lights (0,0), (1,0), (2,1) and (3,1).
    int64_t dx = std::llabs(x2 - x1), dy = -std::llabs(y2 - y1);
    int64_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, e = dx + dy;
    for (;;) {
        c.plot(x1, y1);
        if (x1 == x2 && y1 == y2) return;
        // Both tests use the value from before either step, so one pass can move diagonally.
        int64_t e2 = 2 * e;
        if (e2 >= dy) { e += dy; x1 += sx; }
        if (e2 <= dx) { e += dx; y1 += sy; }
    }
}

// Walks one eighth of the circle and mirrors each point into the other seven. The sign of d
// decides whether x shrinks along with the step in y: radius 3 visits (3,0), (3,1) and (2,2).
// Radius 0 plots just the centre.
void reference_circle(Canvas& c, int64_t cx, int64_t cy, int64_t r) {
    int64_t x = r, y = 0, d = 1 - r;
    while (x >= y) {
        int64_t points[8][2] = {{cx + x, cy + y}, {cx - x, cy + y}, {cx + x, cy - y}, {cx - x, cy - y},
                                {cx + y, cy + x}, {cx - y, cy + x}, {cx + y, cy - x}, {cx - y, cy - x}};
        for (auto& p : points) c.plot(p[0], p[1]);
        if (d < 0) d += 2 * y + 3;
        else { d += 2 * (y - x) + 5; x--; }
        y++;
    }
}

// Compares the low 24 bits only, so the top byte of a framebuffer pixel may hold anything. The
// area must lie inside the framebuffer, because the reads are not clipped.
size_t mismatches(const Canvas& c) {
    size_t n = 0;
    for (int64_t y = c.area.top; y <= c.area.bottom; y++)
        for (int64_t x = c.area.left; x <= c.area.right; x++)
            n += (framebuffer.pixels[y * framebuffer.pitch + x] & 0xFFFFFF) != c.pixels[c.index(x, y)];
    return n;
}

// Blanks the area compared.
void clear_area(const ClipRect& a) {
    // Rows are pitch pixels apart, but only the area's own width is cleared in each.
    for (int64_t y = a.top; y <= a.bottom; y++)
        std::memset(&framebuffer.pixels[y * framebuffer.pitch + a.left], 0, static_cast<size_t>(a.right - a.left + 1) * 4);
}

// Circles are clipped to this VIEW SCREEN rectangle.
void set_view(const ClipRect& a) {
    graphics_state.view_active = graphics_state.view_screen = true;
    graphics_state.view_left = a.left;
    graphics_state.view_top = a.top;
    graphics_state.view_right = a.right;
    graphics_state.view_bottom = a.bottom;
}

TEST(GraphicsKernels, LinesMatchTheStepByStepWalk) {
    prepare_test_interpreter();
    const ClipRect area{0, 0, 63, 47};
    // A fixed seed repeats the same lines on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int64_t> near_corner(-40, 60), far(-3000, 3000);
    for (int i = 0; i < 3000; i++) {
        // Every tenth line may end up to 3000 pixels away, so that long invisible stretches are
        // covered as well.
        bool long_line = i % 10 == 0;
        int64_t x1 = near_corner(random), y1 = near_corner(random);
        int64_t x2 = long_line ? far(random) : near_corner(random), y2 = long_line ? far(random) : near_corner(random);
        clear_area(area);
        Canvas expected(area);
        reference_line(expected, x1, y1, x2, y2);
        draw_line_clipped(x1, y1, x2, y2, WHITE, area);
        ASSERT_EQ(mismatches(expected), 0u) << x1 << "," << y1 << " to " << x2 << "," << y2;
    }
}

TEST(GraphicsKernels, CirclesMatchTheStepByStepWalk) {
    prepare_test_interpreter();
    const ClipRect area{200, 150, 399, 299};
    set_view(area);
    // One centre is inside the view; the others lie to its left, past its lower right corner and
    // above it.
    const int64_t centres[][2] = {{300, 220}, {150, 200}, {420, 310}, {260, 40}};
    for (auto& c : centres) {
        // Takes each radius up to 40, where rounding shapes the circle most, then every seventh up
        // to 257.
        for (int64_t r = 0; r <= 260; r += (r < 40 ? 1 : 7)) {
            clear_area(area);
            Canvas expected(area);
            reference_circle(expected, c[0], c[1], r);
            char text[80];
            std::snprintf(text, sizeof text, "CIRCLE (%lld,%lld),%lld,15", static_cast<long long>(c[0]),
                          static_cast<long long>(c[1]), static_cast<long long>(r));
            run_statement(text, stmt_circle);
            ASSERT_FALSE(error_state.error_pending);
            ASSERT_EQ(mismatches(expected), 0u) << text;
        }
    }
}

TEST(GraphicsKernels, LargeCirclesCrossingTheScreenMatch) {
    prepare_test_interpreter();
    const ClipRect area{0, 0, 1023, 767};
    graphics_state.view_active = false;
    // Arcs through the screen from centres far away, in every direction.
    const char* statements[] = {
        "CIRCLE (512,120383),120000,15", "CIRCLE (512,-99700),100000,15",
        "CIRCLE (70500,384),70000,15",   "CIRCLE (-69500,400),70000,15",
        "CIRCLE (30000,30000),42000,15",
    };
    // Entry i must describe the same circle as statements[i], so change both lists together.
    const int64_t circles[][3] = {{512, 120383, 120000}, {512, -99700, 100000}, {70500, 384, 70000},
                                  {-69500, 400, 70000},  {30000, 30000, 42000}};
    for (int i = 0; i < 5; i++) {
        clear_area(area);
        Canvas expected(area);
        reference_circle(expected, circles[i][0], circles[i][1], circles[i][2]);
        // Without this, a circle that misses the screen would pass by comparing two blank
        // pictures.
        ASSERT_GT(std::count(expected.pixels.begin(), expected.pixels.end(), WHITE), 300) << statements[i];
        run_statement(statements[i], stmt_circle);
        ASSERT_FALSE(error_state.error_pending);
        ASSERT_EQ(mismatches(expected), 0u) << statements[i];
    }
}

// A lattice of border dots leaves every other row cut into one-pixel runs:
// the fill has hundreds of thousands of runs pending at once and must still
// reach every one of them.
TEST(GraphicsKernels, PaintReachesEveryRunOfALattice) {
    prepare_test_interpreter();
    graphics_state.view_active = false;
    // These must agree with the PAINT statement below: 170,0,0 is the paint colour and the final 2
    // selects the border.
    const uint32_t border = palette[2], paint = palette[4];
    // Treats the screen as one unbroken run of pixels, which requires the pitch to equal the
    // width.
    std::fill(framebuffer.pixels, framebuffer.pixels + framebuffer.width * framebuffer.height, 0u);
    // Dots stand on odd columns of odd rows. The even rows stay open and connect the single pixels
    // left between the dots.
    for (uint32_t y = 1; y < framebuffer.height; y += 2)
        for (uint32_t x = 1; x < framebuffer.width; x += 2) framebuffer.pixels[y * framebuffer.pitch + x] = border;
    run_statement("PAINT (0,0),170,0,0,2", stmt_paint);
    ASSERT_FALSE(error_state.error_pending);
    size_t unpainted = 0, border_left = 0;
    for (uint32_t i = 0; i < framebuffer.width * framebuffer.height; i++) {
        unpainted += framebuffer.pixels[i] == 0;
        border_left += framebuffer.pixels[i] == border;
    }
    EXPECT_EQ(unpainted, 0u);
    // One dot per 2 x 2 block: on a 1024 x 768 screen, 512 * 384 = 196608 must survive.
    EXPECT_EQ(border_left, (framebuffer.width / 2) * (framebuffer.height / 2));
    EXPECT_EQ(framebuffer.pixels[0], paint);
}

// A 54-byte head with the given fields.
std::vector<uint8_t> bmp_head(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                              uint32_t offset = 54) {
    std::vector<uint8_t> h(54, 0);
    h[0] = 'B';
    h[1] = 'M';
    // Copied bytewise because offsets such as 10 and 18 are not aligned for a 32-bit store.
    std::memcpy(&h[10], &offset, 4);
    std::memcpy(&h[18], &width, 4);
    std::memcpy(&h[22], &height, 4);
    std::memcpy(&h[28], &bits, 2);
    std::memcpy(&h[30], &compression, 4);
    return h;
}

TEST(GraphicsKernels, BmpHeadLayouts) {
    struct Case {
        int32_t width, height;
        uint16_t bits;
        uint32_t compression;
        const char* message;  // nullptr: accepted
        uint32_t row_bytes;
        bool top_down;
    };
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 9, stored as 12. A
    // negative height means top-down rows, while a negative width is refused. Compression 3 is
    // accepted with 32 bits but not with 24.
    const Case cases[] = {
        {3, 2, 24, 0, nullptr, 12, false},   {5, -4, 32, 0, nullptr, 20, true},
        {8192, 8192, 32, 3, nullptr, 32768, false}, {1, 1, 24, 0, nullptr, 4, false},
        {0, 5, 24, 0, "Illegal function call", 0, false}, {-3, 5, 24, 0, "Illegal function call", 0, false},
        {8193, 1, 24, 0, "Illegal function call", 0, false}, {1, -8193, 24, 0, "Illegal function call", 0, false},
        {1, INT32_MIN, 24, 0, "Illegal function call", 0, false}, {4, 0, 24, 0, "Illegal function call", 0, false},
        {4, 4, 8, 0, "Illegal function call", 0, false}, {4, 4, 24, 3, "Illegal function call", 0, false},
        {4, 4, 32, 1, "Illegal function call", 0, false}, {4, 4, 16, 0, "Illegal function call", 0, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> h = bmp_head(c.width, c.height, c.bits, c.compression);
        BmpLayout layout;
        const char* message = read_bmp_head(h.data(), 54, &layout);
        if (!c.message) {
            ASSERT_EQ(message, nullptr) << c.width << "x" << c.height;
            EXPECT_EQ(layout.row_bytes, c.row_bytes);
            EXPECT_EQ(layout.top_down, c.top_down);
            // Only accepted heights get here, so INT32_MIN, whose negation would overflow, is
            // never negated.
            EXPECT_EQ(layout.rows, static_cast<uint32_t>(c.height < 0 ? -c.height : c.height));
        } else {
            ASSERT_NE(message, nullptr) << c.width << "x" << c.height << " bits " << c.bits;
            EXPECT_STREQ(message, c.message);
        }
    }
    std::vector<uint8_t> h = bmp_head(2, 2, 24, 0);
    BmpLayout layout;
    // One byte short of a full head is refused even though the fields are valid.
    EXPECT_STREQ(read_bmp_head(h.data(), 53, &layout), "Bad file mode");
    h[1] = 'A';
    EXPECT_STREQ(read_bmp_head(h.data(), 54, &layout), "Bad file mode");
}

}  // namespace
