// The key cursor: when the window repaints for it and how it is drawn over
// a cell. The overlay works on a copy of one 8x16 cell, as the host does on
// its copy of the framebuffer.
#include <gtest/gtest.h>

#include <vector>

#include "console/console.h"
#include "console/framebuffer.h"
#include "console/screen_watch.h"
#include "host/key_cursor_overlay.h"
#include "host/repaint_pacer.h"

namespace {

constexpr uint64_t SHOWN = 0x10000001;  // any visible cursor state

TEST(RepaintPacer, RepaintsOnlyForChangesAndTheBlink) {
    RepaintPacer p = new_repaint_pacer(nullptr);
    EXPECT_TRUE(plan_repaint(p, 5, SHOWN, 1000, false).repaint);  // the first paint
    EXPECT_FALSE(plan_repaint(p, 5, SHOWN, 1016, false).repaint);  // idle: nothing
    EXPECT_FALSE(plan_repaint(p, 5, SHOWN, 1000 + CURSOR_BLINK_MS - 1, false).repaint);
    RepaintPlan off = plan_repaint(p, 5, SHOWN, 1000 + CURSOR_BLINK_MS, false);
    EXPECT_TRUE(off.repaint);
    EXPECT_FALSE(off.cursor_on);
    RepaintPlan on = plan_repaint(p, 5, SHOWN, 1000 + 2 * CURSOR_BLINK_MS, false);
    EXPECT_TRUE(on.repaint);
    EXPECT_TRUE(on.cursor_on);
    EXPECT_TRUE(plan_repaint(p, 6, SHOWN, 1000 + 2 * CURSOR_BLINK_MS + 1, false).repaint);  // drawn
    EXPECT_TRUE(plan_repaint(p, 6, SHOWN, 1000 + 2 * CURSOR_BLINK_MS + 2, true).repaint);   // forced
}

TEST(RepaintPacer, AMovedCursorShowsAtOnceAndBlinksFromThere) {
    RepaintPacer p = new_repaint_pacer(nullptr);
    plan_repaint(p, 1, SHOWN, 0, false);
    EXPECT_FALSE(plan_repaint(p, 1, SHOWN, CURSOR_BLINK_MS + 10, false).cursor_on);
    RepaintPlan moved = plan_repaint(p, 1, SHOWN + 1, CURSOR_BLINK_MS + 20, false);
    EXPECT_TRUE(moved.repaint);
    EXPECT_TRUE(moved.cursor_on);
    EXPECT_TRUE(plan_repaint(p, 1, SHOWN + 1, 2 * CURSOR_BLINK_MS + 19, false).cursor_on);
    EXPECT_FALSE(plan_repaint(p, 1, SHOWN + 1, 2 * CURSOR_BLINK_MS + 20, false).cursor_on);
}

TEST(RepaintPacer, ASteadyCursorStillRefreshesOncePerPeriod) {
    for (const char* setting : {"0", "off"}) {
        RepaintPacer p = new_repaint_pacer(setting);
        plan_repaint(p, 1, SHOWN, 0, false);
        RepaintPlan later = plan_repaint(p, 1, SHOWN, CURSOR_BLINK_MS, false);
        EXPECT_TRUE(later.repaint) << setting;  // pixels written by POKE show
        EXPECT_TRUE(later.cursor_on) << setting;
    }
    EXPECT_TRUE(new_repaint_pacer("1").blinking);
}

// One cell of the given glyph drawn white on blue, as the console does.
struct Cell {
    uint32_t pixels[16 * 8];
    explicit Cell(uint8_t code) {
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 8; x++) pixels[y * 8 + x] = (font_8x16[code * 16 + y] & (0x80 >> x)) ? 0xFFFFFF : 0x0000AA;
    }
    int rows_changed_from(const Cell& before) const {
        int rows = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 8; x++)
                if (pixels[y * 8 + x] != before.pixels[y * 8 + x]) {
                    rows++;
                    break;
                }
        return rows;
    }
};

TEST(KeyCursorOverlay, UnderlineAndHalfBlockInTheCellsColours) {
    Cell blank(' '), under(' ');
    draw_key_cursor(under.pixels, 8, 16, 8, {CursorShape::Underline, 0, 0, 0xFFFFFF}, ' ');
    EXPECT_EQ(under.rows_changed_from(blank), 2);
    EXPECT_EQ(under.pixels[15 * 8], 0xFFFFFFu);

    // Over a letter the half block keeps it legible: the letter's pixels
    // turn to the background, the rest to the foreground.
    Cell letter('A'), half('A');
    draw_key_cursor(half.pixels, 8, 16, 8, {CursorShape::HalfBlock, 0, 0, 0x00FF00}, 'A');
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 8; x++) {
            uint32_t before = letter.pixels[y * 8 + x], after = half.pixels[y * 8 + x];
            if (y < 8) EXPECT_EQ(after, before) << x << "," << y;
            else EXPECT_EQ(after, before == 0xFFFFFFu ? 0x0000AAu : 0xFFFFFFu) << x << "," << y;
        }

    Cell hidden(' ');
    draw_key_cursor(hidden.pixels, 8, 16, 8, {CursorShape::Hidden, 0, 0, 0xFFFFFF}, ' ');
    EXPECT_EQ(hidden.rows_changed_from(blank), 0);
    draw_key_cursor(hidden.pixels, 8, 16, 8, {CursorShape::Underline, 1, 0, 0xFFFFFF}, ' ');  // off the picture
    EXPECT_EQ(hidden.rows_changed_from(blank), 0);
}

TEST(KeyCursor, ShownAtTheConsoleCursorAndCounted) {
    console.cursor_column = 255;
    console.cursor_row = 127;
    console.foreground = 0x123456;
    uint32_t before = screen_changes.load();
    show_key_cursor(true);
    KeyCursor c = key_cursor();
    EXPECT_EQ(c.shape, CursorShape::HalfBlock);
    EXPECT_EQ(c.column, 255u);
    EXPECT_EQ(c.row, 127u);
    EXPECT_EQ(c.colour, 0x123456u);
    EXPECT_NE(screen_changes.load(), before);
    show_key_cursor(false);
    EXPECT_EQ(key_cursor().shape, CursorShape::Underline);
    hide_key_cursor();
    EXPECT_EQ(key_cursor().shape, CursorShape::Hidden);
    uint32_t hidden = screen_changes.load();
    hide_key_cursor();  // no change, no count
    EXPECT_EQ(screen_changes.load(), hidden);
}

}  // namespace
