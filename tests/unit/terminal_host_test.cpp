// The platform-free pieces of the terminal host: the font's characters as
// Unicode, colours for 256-colour terminals, the painter that writes only
// changed cells, and the split of terminal input into typed and pasted text.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/framebuffer.h"
#include "host/code_page_unicode.h"
#include "host/terminal/terminal_colour.h"
#include "host/terminal/terminal_input.h"
#include "host/terminal/terminal_painter.h"
#include "interp/key_queue.h"

namespace {

// Feeds the terminal host's conversions with fixed input and compares the text, indexes or keys
// that come out. Characters and colours are mapped one value at a time; a Screen supplies the
// cells that TerminalPainter turns into escape sequences; TerminalInput splits bytes into typed
// text and a PasteBuffer. The painter and the input remember earlier calls, so the steps of their
// tests depend on their order.
bool glyph_blank(int code) {
    for (int y = 0; y < 16; y++)
        if (font_8x16[code * 16 + y]) return false;
    return true;
}

TEST(CodePageUnicode, FollowsTheFont) {
    const struct {
        uint8_t code;
        uint32_t unicode;
    } cases[] = {
        {0x01, 0x263A}, {0x03, 0x2665}, {0x0A, 0x25D9}, {0x0D, 0x266A}, {0x41, 'A'},   {0x7F, 0x2302},
        {0x82, 0x00E9}, {0xB0, 0x2591}, {0xC4, 0x2500}, {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xFE, 0x25A0},
    };
    for (const auto& c : cases) EXPECT_EQ(unicode_of_code(c.code), c.unicode) << int(c.code);
    // Blank glyphs are spaces and nothing else is; every other glyph has a
    // character of its own.
    std::set<uint32_t> seen;
    for (int code = 0; code < 256; code++) {
        uint32_t u = unicode_of_code(static_cast<uint8_t>(code));
        EXPECT_EQ(u == ' ', glyph_blank(code)) << code;
        if (u != ' ') {
            // insert reports false in second when the character was already there, so two glyphs
            // sharing one character fail.
            EXPECT_TRUE(seen.insert(u).second) << "code " << code << " repeats U+" << std::hex << u;
        }
    }
    // Printable ASCII maps to itself. 0x7F is left out because it has a glyph of its own, U+2302
    // in the table above.
    for (int code = 0x21; code < 0x7F; code++) EXPECT_EQ(unicode_of_code(static_cast<uint8_t>(code)), uint32_t(code));
}

TEST(CodePageUnicode, Utf8) {
    std::string s;
    append_utf8(s, 'A');
    // 0xE9 needs two bytes in UTF-8, C3 A9, and 0x2588 needs three, so each length up to three is
    // covered.
    append_utf8(s, 0xE9);
    append_utf8(s, 0x2588);
    EXPECT_EQ(s, "A\xC3\xA9\xE2\x96\x88");
}

TEST(TerminalColour, NearestOf256) {
    // Indexes 16 to 231 are a colour cube with levels 0, 95, 135, 175, 215 and 255, and 232 to 255
    // are greys. 0xAA is 170, nearest to level 3 (175), so 0xAA0000 gives 16 + 36 * 3 = 124.
    // 0x555555 is 85, nearest to the grey 88, which is 232 + 8 = 240.
    const struct {
        uint32_t rgb;
        uint8_t index;
    } cases[] = {
        {0x000000, 16},  {0xFFFFFF, 231}, {0xAA0000, 124}, {0x0000AA, 19},
        {0x555555, 240}, {0x808080, 244}, {0xFFFF55, 227}, {0x5FD7FF, 81},
    };
    for (const auto& c : cases) EXPECT_EQ(nearest_palette_index(c.rgb), c.index) << std::hex << c.rgb;
}

TEST(TerminalColour, ModeAndParameters) {
    EXPECT_EQ(colour_mode_for("truecolor", "xterm-256color"), ColourMode::Direct);
    EXPECT_EQ(colour_mode_for("24bit", nullptr), ColourMode::Direct);
    // The second name decides only when the first is null or empty; a name without "256color"
    // gives direct colour.
    EXPECT_EQ(colour_mode_for(nullptr, "xterm-256color"), ColourMode::Palette256);
    EXPECT_EQ(colour_mode_for("", "tmux-256color"), ColourMode::Palette256);
    EXPECT_EQ(colour_mode_for(nullptr, "xterm"), ColourMode::Direct);
    std::string s;
    // The flag selects foreground (38) or background (48). The terminal's default colour has a
    // short code of its own, here 49, and no numbers after it.
    append_colour_parameters(s, ColourMode::Direct, true, 0xFF8000);
    s += "|";
    append_colour_parameters(s, ColourMode::Palette256, false, 0xFFFFFF);
    s += "|";
    append_colour_parameters(s, ColourMode::Direct, false, TERMINAL_DEFAULT_COLOUR);
    EXPECT_EQ(s, "38;2;255;128;0|48;5;231|49");
}

// A small screen of letters, white on black.
struct Screen {
    uint32_t columns, rows;
    std::vector<ScreenCell> cells;
    uint32_t cursor_row = 0, cursor_column = 0;
    uint8_t cursor_style = 0;
    Screen(uint32_t c, uint32_t r, const std::string& text) : columns(c), rows(r) {
        for (uint32_t i = 0; i < c * r; i++)
            cells.push_back({static_cast<uint8_t>(i < text.size() ? text[i] : ' '), 0xFFFFFF, 0x000000});
    }
    ScreenPicture picture() const { return {cells.data(), columns, rows, cursor_row, cursor_column, cursor_style}; }
};

std::string painted(TerminalPainter& painter, const Screen& screen) {
    std::string out;
    painter.paint(screen.picture(), out);
    return out;
}

TEST(TerminalPainter, WritesOnlyWhatChanged) {
    Screen screen(4, 2, "ABCDEFGH");
    TerminalPainter painter;
    painter.resize(4, 2);
    std::string first = painted(painter, screen);
    EXPECT_NE(first.find("ABCD"), std::string::npos) << first;
    EXPECT_NE(first.find("EFGH"), std::string::npos) << first;
    EXPECT_EQ(painted(painter, screen), "");  // nothing changed, nothing sent

    screen.cells[6].code = 'z';
    std::string one = painted(painter, screen);
    EXPECT_NE(one.find("\033[2;3Hz"), std::string::npos) << one;
    for (char c : std::string("ABCDEFG")) EXPECT_EQ(one.find(c), std::string::npos) << one;

    screen.cells[1].background = 0x0000AA;
    std::string colour = painted(painter, screen);
    EXPECT_NE(colour.find("48;2;0;0;170mB"), std::string::npos) << colour;

    screen.cursor_row = 1;
    screen.cursor_column = 3;
    EXPECT_EQ(painted(painter, screen), "\033[?25l\033[2;4H\033[?25h");
    screen.cursor_style = 1;  // insert mode: a block, said once
    EXPECT_EQ(painted(painter, screen), "\033[?25l\033[1 q\033[2;4H\033[?25h");
    EXPECT_EQ(painted(painter, screen), "");

    painter.resize(4, 2);  // a resized terminal is drawn whole again
    std::string again = painted(painter, screen);
    for (char c : std::string("ACDEFzH")) EXPECT_NE(again.find(c), std::string::npos) << again;
}

TEST(TerminalPainter, LargerScreenFollowsTheCursor) {
    Screen screen(6, 5, "");
    // Row 4, column 5 is the last cell of the 6x5 screen.
    screen.cells[4 * 6 + 5].code = 'Q';
    ScreenPicture p = screen.picture();
    Viewport view{};
    p.cursor_row = 4;
    p.cursor_column = 5;
    // The 3x3 terminal is too small, so one of its rows goes to the status line and 2 remain for
    // cells. Bringing the cursor at row 4, column 5 into sight gives top = 4 - 2 + 1 = 3 and left
    // = 5 - 3 + 1 = 3.
    view = follow_cursor(view, p, 3, 3);
    EXPECT_TRUE(view.status_line);
    EXPECT_EQ(view.rows, 2u);
    EXPECT_EQ(view.columns, 3u);
    EXPECT_EQ(view.top, 3u);
    EXPECT_EQ(view.left, 3u);
    // The text counts from 1, so top 3 with 2 rows reads as 4-5.
    EXPECT_EQ(status_text(view, p, 3, 3), " Rows 4-5, columns 4-6 of the 6x5 screen; the terminal is 3x3");
    p.cursor_row = 3;  // still in sight: the view stays
    EXPECT_EQ(follow_cursor(view, p, 3, 3).top, 3u);
    // Row 0 is above the view, which moves up just far enough to show it.
    p.cursor_row = 0;
    EXPECT_EQ(follow_cursor(view, p, 3, 3).top, 0u);
    EXPECT_FALSE(follow_cursor(view, p, 6, 5).status_line);  // it fits

    TerminalPainter painter;
    painter.resize(3, 3);
    screen.cursor_row = 4;
    screen.cursor_column = 5;
    std::string out = painted(painter, screen);
    // The second terminal row shows screen row 4 from column 3 on. The two spaces need no
    // foreground colour, so it is sent only before the Q.
    EXPECT_NE(out.find("\033[2;1H  \033[38;2;255;255;255mQ"), std::string::npos) << out;
    // The last 12 characters place and show the cursor, in terminal positions: row 4 - 3 + 1 = 2,
    // column 5 - 3 + 1 = 3.
    EXPECT_EQ(out.substr(out.size() - 12), "\033[2;3H\033[?25h") << out;
    // The status text is in reverse video and cut to the 3 columns of the terminal.
    EXPECT_NE(out.find("\033[0;7m Ro"), std::string::npos) << out;
}

// Keys before next count as already taken and are left out.
std::vector<uint32_t> paste_keys(const PasteBuffer& paste) {
    return std::vector<uint32_t>(paste.keys.begin() + static_cast<long>(paste.next), paste.keys.end());
}

std::vector<uint32_t> chars_of(const std::string& text) {
    std::vector<uint32_t> keys;
    // unsigned char keeps a byte such as 0xE9 from turning negative before it becomes a key.
    for (unsigned char c : text) keys.push_back(key_entry(0, c == '\n' ? CHAR_ENTER : c));
    return keys;
}

TEST(TerminalInput, TypedAndPasted) {
    const struct {
        std::vector<std::string> reads;  // as the terminal's bytes arrived
        std::string typed;
        std::string pasted;  // '\n' for Enter
    } cases[] = {
        {{"ab\r"}, "ab\r", ""},
        {{"\033[A\033[3~"}, "\033[A\033[3~", ""},
        {{"\xC3\xA9\xE2\x82\xAC"}, "\x82", ""},                 // UTF-8 typed as code page 437; no euro
        {{"\xC3", "\xA9x"}, "\x82x", ""},                        // a character cut between reads
        {{"\xE2\x96\x88"}, "\xDB", ""},                          // a full block
        {{"\xE2\x82\xAC"}, "", ""},                              // no glyph for it
        {{"\033[200~10 A\r\n20 B\r\033[201~x"}, "x", "10 A\n20 B\n"},
        {{"\033[20", "0~hi\033[2", "01~"}, "", "hi"},            // markers cut between reads
        {{"\033[200~a\r", "\nb\r", "\033[201~"}, "", "a\nb\n"},  // CR LF cut between reads
        {{"\033[200~a\033[Ab\t\xC3", "\xA9\033[201~"}, "", "a[Ab\x82"},  // control codes dropped
    };
    for (const auto& c : cases) {
        TerminalInput input;
        PasteBuffer paste{};
        std::string typed;
        for (const std::string& r : c.reads) input.feed(r.data(), r.size(), typed, paste);
        EXPECT_EQ(typed, c.typed) << c.reads[0];
        EXPECT_EQ(paste_keys(paste), chars_of(c.pasted)) << c.reads[0];
        EXPECT_FALSE(input.holding()) << c.reads[0];
    }
}

TEST(TerminalInput, LoneEscWaitsThenDropsThePaste) {
    TerminalInput input;
    PasteBuffer paste{};
    std::string typed;
    std::string p = "\033[200~long paste\033[201~";
    input.feed(p.data(), p.size(), typed, paste);
    ASSERT_FALSE(paste_keys(paste).empty());
    // The pasted keys are still waiting at this point; a held ESC must not touch them before its
    // meaning is known.
    input.feed("\033", 1, typed, paste);  // might begin a sequence: held
    EXPECT_TRUE(input.holding());
    EXPECT_EQ(typed, "");
    input.flush(typed, paste);  // nothing followed: it is the Esc key
    EXPECT_EQ(typed, "\033");
    // The Esc key cancels what is left of a paste, while the ESC bytes of the paste markers did
    // not.
    EXPECT_TRUE(paste_keys(paste).empty());
}

// Ctrl+C is a close request, not a key; Ctrl+\ and Ctrl+Z are bytes like
// other typed control codes. A paste whose end marker never came is ended
// by the host, after which Esc is the Esc key again.
TEST(TerminalInput, ControlKeysAndALostPasteEnd) {
    TerminalInput input;
    PasteBuffer paste{};
    std::string typed;
    input.feed("a\x1c\x1a", 3, typed, paste);
    EXPECT_EQ(typed, "a\x1c\x1a");
    EXPECT_FALSE(input.close_typed());
    input.feed("\x03", 1, typed, paste);
    EXPECT_TRUE(input.close_typed());
    EXPECT_EQ(typed, "a\x1c\x1a");

    typed.clear();
    std::string p = "\033[200~lost end";
    input.feed(p.data(), p.size(), typed, paste);
    EXPECT_TRUE(input.in_paste());
    input.end_paste();
    input.feed("\033", 1, typed, paste);
    input.flush(typed, paste);
    EXPECT_EQ(typed, "\033");
    EXPECT_TRUE(paste_keys(paste).empty());
}

}  // namespace
