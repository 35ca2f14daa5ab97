// The keys only the classic dialect reads: the window passes PgUp and PgDn
// on only while it is spoken, and INKEY$ names special keys by scan code.
#include <gtest/gtest.h>

#include "host/host_keys.h"
#include "interp/key_queue.h"

namespace {

TEST(ClassicKeys, WindowPassesThemOnOnlyInClassicMode) {
    const struct {
        HostKey key;
        uint16_t code;
    } cases[] = {
        {HostKey::PageUp, KEY_PAGE_UP}, {HostKey::PageDown, KEY_PAGE_DOWN},
    };
    for (const auto& c : cases) {
        classic_keys.store(false);
        EXPECT_EQ(key_down_action(c.key, false, false).action, KeyAction::None);
        classic_keys.store(true);
        KeyResult r = key_down_action(c.key, false, false);
        EXPECT_EQ(r.action, KeyAction::Push);
        EXPECT_EQ(r.entry, key_entry(c.code, 0));
    }
    classic_keys.store(false);
    // Always there: the function keys type their KEY texts in both dialects.
    EXPECT_EQ(key_down_action(HostKey::Up, false, false).entry, key_entry(KEY_UP, 0));
    EXPECT_EQ(key_down_action(HostKey::F1, false, false).entry, key_entry(KEY_F1, 0));
    EXPECT_EQ(key_down_action(HostKey::F10, false, false).entry, key_entry(KEY_F10, 0));
}

TEST(ClassicKeys, ScanCodes) {
    const struct {
        uint16_t code;
        uint8_t scan;
    } cases[] = {
        {KEY_UP, 72},   {KEY_DOWN, 80},      {KEY_LEFT, 75},       {KEY_RIGHT, 77}, {KEY_HOME, 71},
        {KEY_END, 79},  {KEY_PAGE_UP, 73},   {KEY_PAGE_DOWN, 81},  {KEY_INSERT, 82}, {KEY_DELETE, 83},
        {KEY_F1, 59},   {KEY_F1 + 4, 63},    {KEY_F10, 68},        {KEY_ESC, 0},    {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(classic_scan_code(c.code), c.scan) << c.code;
}

}  // namespace
