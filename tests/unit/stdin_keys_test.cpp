// Standard input as keys in the headless mode: the byte table (printable
// bytes, Enter, Backspace, ESC [ sequences, a lone ESC) and the break
// poll's rule that only an Esc is taken from the input. Expected entries
// are written from the key table: special keys as codes with character 0,
// Backspace and Enter as characters 8 and 13.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/stdin_keys.h"
#include "interp/function_keys.h"
#include "interp/key_queue.h"

namespace {

void empty_queue() {
    key_queue.read_index = key_queue.write_index = 0;
    key_queue.lookahead = -1;
    key_queue.source = nullptr;
}

// A pipe holding the bytes, already closed for writing: the input ends there.
int pipe_with(const std::string& bytes) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    ssize_t written = write(fds[1], bytes.data(), bytes.size());
    close(fds[1]);
    if (written != static_cast<ssize_t>(bytes.size())) return -1;
    return fds[0];
}

// Every key a line read would get from the bytes, until the input ends.
std::vector<uint32_t> keys_of(const std::string& bytes) {
    empty_queue();
    int fd = pipe_with(bytes);
    std::vector<uint32_t> keys;
    if (fd < 0) return keys;
    StdinKeys source(fd, false);
    uint32_t entry;
    while (source.fetch(KeyWait::Block))
        while (take_key(&entry, KeyWait::AnyNow)) keys.push_back(entry);
    close(fd);
    stop_requested.store(0);  // the end of the input asked for a stop
    return keys;
}

uint32_t ch(uint16_t c) { return key_entry(0, c); }
uint32_t special(uint16_t code) { return key_entry(code, 0); }

TEST(StdinKeys, ByteTable) {
    const struct {
        std::string bytes;
        std::vector<uint32_t> keys;
    } cases[] = {
        {"A~ ", {ch('A'), ch('~'), ch(' ')}},
        {std::string("\x80\xFE\xFF", 3), {ch(0x80), ch(0xFE)}},
        {"a\nb\rc\r\nd\n\r", {ch('a'), ch(13), ch('b'), ch(13), ch('c'), ch(13), ch('d'), ch(13), ch(13)}},
        {"\r\r", {ch(13), ch(13)}},
        {"\x08\x7F", {ch(8), ch(8)}},
        {"\x01\t\x1F", {}},
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {special(1), special(2), special(3), special(4)}},
        {"\x1b[H\x1b[1~\x1b[F\x1b[4~", {special(5), special(5), special(6), special(6)}},
        {"\x1b[2~\x1b[3~", {special(7), special(8)}},
        // Whole sequences: modifier parameters keep the key, keys without a
        // meaning here and replies of the terminal are dropped, and a byte
        // that cannot continue a sequence ends it unread.
        {"\x1b[1;5A\x1b[1;2D\x1b[3;5~\x1b[2;3~", {special(1), special(4), special(8), special(7)}},
        {"\x1bOA\x1bOH\x1bOF", {special(1), special(5), special(6)}},
        {"\x1b[15~\x1bOP\x1b[?1;2c\x1b[5~\x1b[<0;3;4M!", {ch('!')}},
        {"\x1b[\rX\x1b[1;\n", {ch(13), ch('X'), ch(13)}},
        {"\x1b[" + std::string(40, '1') + "~Y", {ch('1'), ch('1'), ch('1'), ch('1'), ch('1'), ch('1'),
                                                  ch('1'), ch('1'), ch('~'), ch('Y')}},
        {"\x1b[1;5", {}},  // cut off by the end of the input
        {"\x1bX", {special(23), ch('X')}},
        {"A\x1b", {ch('A'), special(23)}},  // a last ESC is still Esc
        {"\x1b", {special(23)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(keys_of(c.bytes), c.keys);
    }
}

// The function keys as terminals send them type their texts; a key
// without a text types nothing.
TEST(StdinKeys, FunctionKeysTypeTheirTexts) {
    reset_function_keys();
    std::strcpy(function_keys.text[0], "AB");
    std::strcpy(function_keys.text[4], "C\r");
    std::strcpy(function_keys.text[9], "Z");
    function_keys.text[1][0] = 0;
    EXPECT_EQ(keys_of("\x1bOP\x1b[15~\x1b[21~\x1b[11~\x1bOQ\x1b[18~!"),
              (std::vector<uint32_t>{ch('A'), ch('B'), ch('C'), ch(13), ch('Z'), ch('A'), ch('B'), ch('T'),
                                     ch('R'), ch('O'), ch('N'), ch(13), ch('!')}));
    for (auto& text : function_keys.text) text[0] = 0;
}

TEST(StdinKeys, BreakPollTakesOnlyEsc) {
    empty_queue();
    int fd = pipe_with("\rZ\x1b");
    ASSERT_GE(fd, 0);
    StdinKeys source(fd, false);
    uint32_t entry;
    // Enter and Z stay in the input for the reads that wait for keys; the
    // Esc, the last byte, is taken by the break poll as soon as it is next.
    EXPECT_FALSE(source.fetch(KeyWait::BreakOnly));
    ASSERT_TRUE(source.fetch(KeyWait::Block));
    ASSERT_TRUE(take_key(&entry, KeyWait::AnyNow));
    EXPECT_EQ(entry, ch(13));
    EXPECT_FALSE(source.fetch(KeyWait::BreakOnly));
    ASSERT_TRUE(source.fetch(KeyWait::AnyNow));
    ASSERT_TRUE(take_key(&entry, KeyWait::AnyNow));
    EXPECT_EQ(entry, ch('Z'));
    ASSERT_TRUE(source.fetch(KeyWait::BreakOnly));
    ASSERT_TRUE(take_key(&entry, KeyWait::AnyNow));
    EXPECT_EQ(entry, special(23));
    close(fd);
    stop_requested.store(0);
}

}  // namespace
