// The picture's place in the window. Expected rectangles worked out by hand:
// scale by the smaller of the two ratios, truncate, centre the rest.
#include <gtest/gtest.h>

#include "host/letterbox.h"

namespace {

struct FitCase {
    uint32_t client_w, client_h, width, height;
    FitRect expected;
};

const FitCase fit_cases[] = {
    {1920, 1080, 1024, 768, {240, 0, 1440, 1080}},  // wide monitor: bars left and right
    {1024, 768, 1024, 768, {0, 0, 1024, 768}},      // the window at its own size
    {1280, 1024, 1024, 768, {0, 32, 1280, 960}},    // taller than 4:3: bars above and below
    {1024, 768, 800, 600, {0, 0, 1024, 768}},       // same shape, scaled up
    {1920, 1080, 1280, 1024, {285, 0, 1350, 1080}}, // 5:4 picture on 16:9
    {1001, 700, 640, 480, {34, 0, 933, 700}},       // width truncated, odd bar split
    {1, 1, 1024, 768, {0, 0, 1, 1}},                // never smaller than one pixel
};

template <size_t N>
void expect_fits(FitRect (*fit)(uint32_t, uint32_t, uint32_t, uint32_t), const FitCase (&cases)[N]) {
    for (const FitCase& c : cases) {
        FitRect r = fit(c.client_w, c.client_h, c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.client_w << "x" << c.client_h);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

TEST(Letterbox, FitsCentredWithAspectKept) { expect_fits(letterbox_fit, fit_cases); }

const FitCase sharp_cases[] = {
    {1024, 768, 1024, 768, {0, 0, 1024, 768}},     // its own size
    {2100, 1600, 1024, 768, {26, 32, 2048, 1536}}, // twice, with what is left around it
    {1500, 1000, 1024, 768, {238, 116, 1024, 768}}, // not quite twice: once
    {1300, 2000, 640, 480, {10, 520, 1280, 960}},  // the narrower side decides
    {1000, 700, 1024, 768, {33, 0, 933, 700}},     // smaller than the framebuffer: scaled down
};

TEST(Letterbox, SharpFitUsesWholeMultiples) { expect_fits(sharp_fit, sharp_cases); }

TEST(Letterbox, WindowFitsTheDesktop) {
    FitRect own = window_size_for(1024, 700, 1024, 768);  // too low: scaled down, 4:3 kept
    EXPECT_EQ(own.width, 933);
    EXPECT_EQ(own.height, 700);
    EXPECT_EQ(window_size_for(1024, 768, 1024, 768).height, 768);  // just fits: its own size
    EXPECT_EQ(window_size_for(0, -5, 1280, 1024).width, 1280);      // the desktop unknown
}

}  // namespace
