// The window's key mapping and the paste buffer, apart from any window
// system. Expected entries come from the key table: special keys as codes
// with character 0, Backspace and Enter as characters 8 and 13.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/host_keys.h"
#include "host/paste_buffer.h"
#include "interp/key_queue.h"

namespace {

struct KeyCase {
    HostKey key;
    bool control, alt;
    KeyAction action;
    uint16_t code, character;
};

const KeyCase key_cases[] = {
    {HostKey::Escape, false, false, KeyAction::Push, 23, 0},
    {HostKey::Up, false, false, KeyAction::Push, 1, 0},
    {HostKey::Down, false, false, KeyAction::Push, 2, 0},
    {HostKey::Right, false, false, KeyAction::Push, 3, 0},
    {HostKey::Left, false, false, KeyAction::Push, 4, 0},
    {HostKey::Home, false, false, KeyAction::Push, 5, 0},
    {HostKey::End, false, false, KeyAction::Push, 6, 0},
    {HostKey::Insert, false, false, KeyAction::Push, 7, 0},
    {HostKey::Delete, true, false, KeyAction::Push, 8, 0},
    {HostKey::Backspace, false, false, KeyAction::Push, 0, 8},
    {HostKey::Return, false, false, KeyAction::Push, 0, 13},
    {HostKey::Return, false, true, KeyAction::ToggleFullscreen, 0, 0},
    {HostKey::Return, true, false, KeyAction::None, 0, 0},  // a line feed
    {HostKey::F11, false, false, KeyAction::ToggleFullscreen, 0, 0},
    {HostKey::V, true, false, KeyAction::Paste, 0, 0},
    {HostKey::V, true, true, KeyAction::Paste, 0, 0},
    {HostKey::V, false, false, KeyAction::None, 0, 0},  // the letter comes as text
    {HostKey::F1, false, false, KeyAction::Push, 11, 0},
    {HostKey::F5, true, false, KeyAction::Push, 15, 0},
    {HostKey::F10, false, false, KeyAction::Push, 20, 0},
    {HostKey::Other, false, false, KeyAction::None, 0, 0},  // Tab, F12
    // Control's characters: 127 is printable, 8 and 13 are keys.
    {HostKey::Backspace, true, false, KeyAction::Push, 0, 127},
    {HostKey::H, true, false, KeyAction::Push, 0, 8},
    {HostKey::M, true, false, KeyAction::Push, 0, 13},
    {HostKey::H, false, false, KeyAction::None, 0, 0},
    {HostKey::M, true, true, KeyAction::None, 0, 0},
    // Alt without Control makes system keys: only Alt+Return acts.
    {HostKey::Escape, false, true, KeyAction::None, 0, 0},
    {HostKey::Left, false, true, KeyAction::None, 0, 0},
    {HostKey::F11, false, true, KeyAction::None, 0, 0},
    {HostKey::Backspace, false, true, KeyAction::None, 0, 0},
    {HostKey::Return, true, true, KeyAction::None, 0, 0},
    {HostKey::Escape, true, true, KeyAction::Push, 23, 0},
};

TEST(WindowKeys, KeyDownTable) {
    for (const KeyCase& c : key_cases) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.key) << " ctrl " << c.control
                                        << " alt " << c.alt);
        KeyResult r = key_down_action(c.key, c.control, c.alt);
        EXPECT_EQ(r.action, c.action);
        if (c.action == KeyAction::Push) {
            EXPECT_EQ(key_code(r.entry), c.code);
            EXPECT_EQ(key_char(r.entry), c.character);
        }
    }
}

TEST(WindowKeys, SingleByteCharacters) {
    const struct {
        uint32_t code_point;
        int32_t byte;
    } cases[] = {
        {'A', 65}, {' ', 32}, {'~', 126}, {0x1F, -1}, {'\t', -1}, {'\r', -1}, {0x7F, -1},
        // Code page 437, the font's: the byte whose glyph shows the character.
        {0xE9, 0x82}, {0xA3, 0x9C}, {0x2500, 0xC4}, {0x03B1, 0xE0}, {0x2302, 0x7F}, {0x25A0, 0xFE},
        {0xC7, 0x80}, {0xDF, 0xE1},
        // Characters it lacks, the control pictures below 32 and the blank 255.
        {0x20AC, -1}, {0xC0, -1}, {0x263A, -1}, {0xA0, -1}, {0x81, -1}, {0x4E2D, -1}, {0x1F600, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(single_byte_from_unicode(c.code_point), c.byte) << c.code_point;
}

TEST(WindowKeys, Utf8Decoding) {
    const struct {
        const char* text;
        uint32_t code_point;
        size_t used;
    } cases[] = {
        {"a", 'a', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xE2\x82", 0xFFFD, 2},      // cut short
        {"\xC0\xAF", 0xFFFD, 2},      // overlong '/'
        {"\xED\xA0\x80", 0xFFFD, 3},  // a surrogate
        {"\x80z", 0xFFFD, 1},         // stray continuation byte
    };
    for (const auto& c : cases) {
        uint32_t cp = 0;
        EXPECT_EQ(decode_utf8(c.text, std::strlen(c.text), &cp), c.used) << c.text;
        EXPECT_EQ(cp, c.code_point) << c.text;
    }
}

std::vector<uint32_t> pushed;
void capture(uint32_t entry) { pushed.push_back(entry); }

uint32_t ch(uint16_t c) { return key_entry(0, c); }

std::vector<uint32_t> pasted(const char* text) {
    PasteBuffer p{};
    paste_append_text(p, text, std::strlen(text));
    return p.keys;
}

TEST(PasteBuffer, LineBreaksAndCharacters) {
    const uint32_t enter = ch(13);
    EXPECT_EQ(pasted("10 A\r\n20 B"),
              (std::vector<uint32_t>{ch('1'), ch('0'), ch(' '), ch('A'), enter, ch('2'), ch('0'), ch(' '), ch('B')}));
    // CR, LF and CR LF are one Enter each; LF CR is two.
    EXPECT_EQ(pasted("a\rb\nc\n\rd"),
              (std::vector<uint32_t>{ch('a'), enter, ch('b'), enter, ch('c'), enter, enter, ch('d')}));
    EXPECT_EQ(pasted("\r\n\r\n"), (std::vector<uint32_t>{enter, enter}));
    // Tab and other controls vanish; non-ASCII goes through the code page.
    EXPECT_EQ(pasted("x\ty\x01"), (std::vector<uint32_t>{ch('x'), ch('y')}));
    EXPECT_EQ(pasted("caf\xC3\xA9 \xE2\x82\xAC\xE4\xB8\xAD\xE2\x94\x80"),
              (std::vector<uint32_t>{ch('c'), ch('a'), ch('f'), ch(0x82), ch(' '), ch(0xC4)}));
}

TEST(PasteBuffer, HandsOverInOrderAsRoomAllows) {
    PasteBuffer p{};
    std::vector<uint32_t> expected;
    for (int i = 0; i < 1000; i++) {
        paste_append_key(p, ch(static_cast<uint16_t>(32 + i % 200)));
        expected.push_back(ch(static_cast<uint16_t>(32 + i % 200)));
    }
    pushed.clear();
    EXPECT_EQ(paste_hand_over(p, 300, capture), 300u);
    EXPECT_TRUE(paste_pending(p));
    paste_append_key(p, ch('Z'));  // typed during the paste: goes behind it
    expected.push_back(ch('Z'));
    EXPECT_EQ(paste_hand_over(p, 0, capture), 0u);
    EXPECT_EQ(paste_hand_over(p, 5000, capture), 701u);
    EXPECT_FALSE(paste_pending(p));
    EXPECT_EQ(pushed, expected);
    EXPECT_TRUE(p.keys.empty());

    paste_append_key(p, ch('Q'));
    paste_clear(p);  // Esc: the rest is gone
    EXPECT_FALSE(paste_pending(p));
    EXPECT_EQ(paste_hand_over(p, 10, capture), 0u);
}

}  // namespace

// Names between the language's code page 437 and the system's UTF-8.
TEST(CodePageNames, BothWays) {
    char out[64];
    ASSERT_TRUE(name_to_utf8("caf\x82 \x9C\xFF\x01.bas", out, sizeof out));
    EXPECT_STREQ(out, "caf\xC3\xA9 \xC2\xA3\xC2\xA0\x01.bas");  // controls and ASCII stay as they are
    ASSERT_TRUE(name_from_utf8(out, out, sizeof out, 0));
    EXPECT_STREQ(out, "caf\x82 \x9C\xFF\x01.bas");
    EXPECT_FALSE(name_from_utf8("\xC4\x81.bas", out, sizeof out, 0));  // ā: the code page lacks it
    ASSERT_TRUE(name_from_utf8("\xC4\x81.bas\xFF", out, sizeof out, '?'));
    EXPECT_STREQ(out, "?.bas?");                                         // ... and a malformed byte
    EXPECT_FALSE(name_to_utf8("\x82\x82", out, 4));  // four bytes and the NUL need 5
    EXPECT_TRUE(name_to_utf8("\x82\x82", out, 5));
}
