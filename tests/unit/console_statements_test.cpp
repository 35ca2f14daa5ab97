// COLOR and the colour rules, TXTWINDOW regions and CLS of a region that a
// smaller screen left partly outside the framebuffer.
#include <gtest/gtest.h>

#include "console/console_statements.h"
#include "console/framebuffer.h"
#include "statement_runner.h"
#include "test_support.h"

namespace {

struct ColourCase {
    const char* statement;
    uint32_t foreground, background;  // expected afterwards
    bool fails;
};

// Before each case the foreground is white and the background black.
const ColourCase colour_cases[] = {
    {"COLOR", 0xFFFFFF, 0x000000, false},
    {"COLOR 4", 0xAA0000, 0x000000, false},
    {"COLOR 15", 0xFFFFFF, 0x000000, false},
    {"COLOR 16", 0x000010, 0x000000, false},
    {"COLOR 2.5", 0x00AAAA, 0x000000, false},         // rounded to 3
    {"COLOR &H1000000", 0x000000, 0x000000, false},   // direct colour, masked to 24 bits
    {"COLOR &H123456", 0x123456, 0x000000, false},
    {"COLOR 1,2", 0x0000AA, 0x00AA00, false},
    {"COLOR ,3", 0xFFFFFF, 0x00AAAA, false},
    {"COLOR 255,128,0", 0xFF8000, 0x000000, false},
    {"COLOR 1,2,3,4,5,6", 0x010203, 0x040506, false},
    {"COLOR 7,-1", 0xAAAAAA, 0x000000, true},         // the foreground stays stored
    {"COLOR 1,2,3,4,5,256", 0x010203, 0x000000, true},
    {"COLOR 1,2,3,4", 0xFFFFFF, 0x000000, true},
    {"COLOR 1,2,3,4,5", 0xFFFFFF, 0x000000, true},
    {"COLOR 1,2,3,4,5,6,7", 0xFFFFFF, 0x000000, true},
    {"COLOR -1", 0xFFFFFF, 0x000000, true},
    {"COLOR 256,0,0", 0xFFFFFF, 0x000000, true},
    {"COLOR \"A\"", 0xFFFFFF, 0x000000, true},
};

TEST(ConsoleStatements, ColourForms) {
    prepare_test_interpreter();
    for (const ColourCase& c : colour_cases) {
        console.foreground = 0xFFFFFF;
        console.background = 0x000000;
        run_statement(c.statement, stmt_color);
        EXPECT_EQ(console.foreground, c.foreground) << c.statement;
        EXPECT_EQ(console.background, c.background) << c.statement;
        EXPECT_EQ(error_state.error_pending, c.fails) << c.statement;
    }
}

TEST(ConsoleStatements, RegionTakesCurrentColoursAndColorAtChangesOnlyIt) {
    prepare_test_interpreter();
    console.foreground = 0x00FF00;
    console.background = 0x0000FF;
    run_statement("TXTWINDOW @2,3,4,12,8", stmt_txtwindow);
    ASSERT_FALSE(error_state.error_pending);
    const TextWindow& r = console.regions[2];
    EXPECT_TRUE(r.defined);
    EXPECT_EQ(r.left, 2u);
    EXPECT_EQ(r.top, 3u);
    EXPECT_EQ(r.right, 11u);
    EXPECT_EQ(r.bottom, 7u);
    EXPECT_EQ(r.cursor_column, 2u);
    EXPECT_EQ(r.cursor_row, 3u);
    EXPECT_EQ(r.foreground, 0x00FF00u);
    EXPECT_EQ(r.background, 0x0000FFu);
    EXPECT_FALSE(console.window_active);

    run_statement("COLOR @2,4,1", stmt_color);
    ASSERT_FALSE(error_state.error_pending);
    EXPECT_EQ(r.foreground, 0xAA0000u);
    EXPECT_EQ(r.background, 0x0000AAu);
    EXPECT_EQ(console.foreground, 0x00FF00u);
    EXPECT_EQ(console.background, 0x0000FFu);
}

TEST(ConsoleStatements, ClsOfRegionIsClippedToSmallerScreen) {
    prepare_test_interpreter();
    // Columns 75 to 90 and rows 28 to 35 on the 128 x 48 screen.
    run_statement("TXTWINDOW @1,75,28,90,35", stmt_txtwindow);
    ASSERT_FALSE(error_state.error_pending);
    console.regions[1].background = 0x123456;
    struct Restore {
        ~Restore() { create_framebuffer(1024, 768); }
    } restore;
    ASSERT_TRUE(create_framebuffer(640, 480));  // 80 x 30 cells
    run_statement("CLS @1", stmt_cls);
    ASSERT_FALSE(error_state.error_pending);
    // The visible part, columns 75 to 80 and rows 28 to 30, is filled...
    for (uint32_t y = 27 * 16; y < 480; y++)
        for (uint32_t x = 74 * 8; x < 640; x++) ASSERT_EQ(framebuffer.pixels[y * 640 + x], 0x123456u) << x << "," << y;
    // ...and nothing to its left or above.
    EXPECT_EQ(framebuffer.pixels[(27 * 16) * 640 + 74 * 8 - 1], 0u);
    EXPECT_EQ(framebuffer.pixels[(27 * 16 - 1) * 640 + 74 * 8], 0u);
    EXPECT_EQ(console.regions[1].cursor_row, 27u);
    EXPECT_EQ(console.regions[1].cursor_column, 74u);
}

}  // namespace
