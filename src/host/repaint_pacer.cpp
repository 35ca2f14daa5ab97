#include "host/repaint_pacer.h"

#include <chrono>
#include <cstring>

RepaintPacer new_repaint_pacer(const char* blink_setting) {
    RepaintPacer p{};
    p.blinking = !(blink_setting && (std::strcmp(blink_setting, "0") == 0 || std::strcmp(blink_setting, "off") == 0));
    return p;
}

RepaintPlan plan_repaint(RepaintPacer& p, uint32_t changes, uint64_t cursor, uint64_t now_ms, bool force) {
    // A cursor that moved or changed shape shows at once and blinks from
    // there, so it stays in sight while the user types.
    if (!p.painted || cursor != p.cursor) p.cursor_since_ms = now_ms;
    uint64_t period = (now_ms - p.cursor_since_ms) / CURSOR_BLINK_MS;
    bool repaint = force || !p.painted || changes != p.changes || cursor != p.cursor || period != p.period;
    if (repaint) {
        p.painted = true;
        p.changes = changes;
        p.cursor = cursor;
        p.period = period;
    }
    return {repaint, !p.blinking || period % 2 == 0};
}

uint64_t pacer_clock_ms() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
