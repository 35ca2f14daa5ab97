// When a window host repaints: only when the picture or the key cursor
// changed, at the cursor's blink, and once per blink period in any case so
// that pixels written behind the console's back (POKE) show too. Free of the
// window system; the host asks at every display tick.
#pragma once
#include <cstdint>

// Half a blink period: the cursor is on for this long, then off as long.
constexpr uint64_t CURSOR_BLINK_MS = 265;

struct RepaintPacer {
    bool blinking;        // false: a steady cursor
    bool painted;         // something has been painted since the start
    uint32_t changes;     // screen_changes at the last paint
    uint64_t cursor;      // the key cursor's state at the last paint
    uint64_t cursor_since_ms;  // when it last changed: the blink starts on
    uint64_t period;      // the blink period of the last paint
};

struct RepaintPlan {
    bool repaint;
    bool cursor_on;  // draw the key cursor (when one is shown)
};

// The pacer for a host; blinking is off when the user asked for a steady
// cursor (CORVALE_CURSOR_BLINK=0).
RepaintPacer new_repaint_pacer(const char* blink_setting);
// Decides at a tick; force repaints whatever changed (a resize, an expose).
RepaintPlan plan_repaint(RepaintPacer& pacer, uint32_t changes, uint64_t cursor, uint64_t now_ms, bool force);
// Milliseconds of a steady clock, for now_ms.
uint64_t pacer_clock_ms();
