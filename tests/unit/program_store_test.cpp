// The program store: ordering, replacement, deletion, limits and the token
// cache, with the record pointers checked against the packed layout.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "exec/run_state.h"
#include "program/program_store.h"
#include "test_support.h"

namespace {

// Stores numbered lines and checks that the packed records, the sorted line_index and the bounds
// in program_store still agree. Text goes in through store, where an empty text deletes the line;
// expect_packed walks the records and text_of looks one up by number. The token tests call
// prepare_line with an index, not a line number, and look at where current_tokens points. All of
// this state is global, so each test begins with prepare_test_interpreter.
void store(uint32_t number, const std::string& text) {
    store_line(number, text.data(), static_cast<uint32_t>(text.size()));
}

// Every record follows the previous one directly and matches its entry.
void expect_packed() {
    uint8_t* at = program_store.arena_base;
    for (uint32_t i = 0; i < program_store.line_count; i++) {
        ASSERT_EQ(reinterpret_cast<uint8_t*>(line_index[i].record), at) << i;
        ASSERT_EQ(line_index[i].record->number, line_index[i].number);
        if (i) {
            // Strictly less, so a line number stored twice would fail here too.
            ASSERT_LT(line_index[i - 1].number, line_index[i].number);
        }
        uint32_t length = line_index[i].record->length;
        ASSERT_EQ(line_index[i].record->text[length], 0);
        // A record takes its text, the closing zero and 8 more bytes, rounded up to a multiple of
        // 4: 1 character gives 12 bytes, 100 give 112 and 244 give 256.
        at += (length + 12) & ~3u;
    }
    // The walk must end exactly at text_end, with no gap and no leftover record.
    ASSERT_EQ(at, program_store.text_end);
}

std::string text_of(uint32_t number) {
    uint32_t index;
    if (!find_line(number, &index)) return "<none>";
    // The string is built up to the closing zero, which expect_packed checks.
    return line_index[index].record->text;
}

TEST(ProgramStore, LinesKeepNumberOrder) {
    prepare_test_interpreter();
    store(30, "C");
    store(10, "A");
    store(20, "B");
    ASSERT_EQ(program_store.line_count, 3u);
    EXPECT_EQ(line_index[0].number, 10u);
    EXPECT_EQ(line_index[2].number, 30u);
    expect_packed();
}

TEST(ProgramStore, ReplaceLongerAndShorterKeepsOthers) {
    prepare_test_interpreter();
    store(10, "A");
    store(20, "B");
    store(30, "C");
    store(20, std::string(100, 'x'));
    expect_packed();
    store(20, "y");
    expect_packed();
    EXPECT_EQ(text_of(10), "A");
    EXPECT_EQ(text_of(20), "y");
    EXPECT_EQ(text_of(30), "C");
}

TEST(ProgramStore, DeleteAndMissingDelete) {
    prepare_test_interpreter();
    store(10, "A");
    store(20, "B");
    store(20, "");
    store(15, "");
    EXPECT_FALSE(error_state.error_pending);
    EXPECT_EQ(program_store.line_count, 1u);
    EXPECT_EQ(text_of(20), "<none>");
    expect_packed();
}

TEST(ProgramStore, LineLengthLimit) {
    prepare_test_interpreter();
    store(10, std::string(244, 'a'));
    EXPECT_FALSE(error_state.error_pending);
    store(20, std::string(245, 'a'));
    EXPECT_STREQ(error_state.error_message, "Line too long");
    EXPECT_EQ(program_store.line_count, 1u);
}

TEST(ProgramStore, ArenaFullIsProgramTooLarge) {
    prepare_test_interpreter();
    // 244 characters take a 256-byte record: 65536 of them fill 16 MB.
    std::string text(244, 'A');
    for (uint32_t i = 0; i < 65536; i++) store(i, text);
    ASSERT_FALSE(error_state.error_pending);
    EXPECT_EQ(program_store.text_end, program_store.arena_end);
    // With the arena full no cache fits: the line still runs, uncached.
    prepare_line(7);
    EXPECT_FALSE(error_state.error_pending);
    EXPECT_EQ(line_index[7].token_cache, nullptr);
    EXPECT_EQ(run_state.current_tokens, staging_tokens);
    // The line is a single word of 244 letters, and its token keeps the first 37.
    EXPECT_STREQ(staging_tokens[0].name, std::string(37, 'A').c_str());
    // A new number needs a new record, and the arena has no room for one.
    store(70000, "x");
    EXPECT_STREQ(error_state.error_message, "Program too large");
    // The flag is cleared by hand so that the check after the next store sees only that store's
    // result.
    error_state.error_pending = false;
    store(5, "short");  // a replacement that fits in the old record's room
    EXPECT_FALSE(error_state.error_pending);
    EXPECT_EQ(text_of(5), "short");
}

TEST(ProgramStore, TokenCacheIsMadeOnceAndDroppedOnChange) {
    prepare_test_interpreter();
    store(10, "PRINT 1");
    store(20, "X = 2");
    prepare_line(0);
    Token* cache = line_index[0].token_cache;
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(run_state.current_tokens, cache);
    EXPECT_EQ(line_index[0].token_count, 3);
    EXPECT_GE(reinterpret_cast<uint8_t*>(cache), program_store.text_end);
    // Records are sized in multiples of 4, so text_end need not be a multiple of 8 and the cache
    // cannot simply begin there.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(cache) % 8, 0u);
    prepare_line(0);
    EXPECT_EQ(run_state.current_tokens, cache);
    run_state.can_continue = true;
    store(15, "Y = 3");
    EXPECT_FALSE(run_state.can_continue);
    EXPECT_EQ(line_index[0].token_cache, nullptr);
    EXPECT_EQ(program_store.cache_end, nullptr);
}

TEST(ProgramStore, TokenizingErrorNamesTheLine) {
    prepare_test_interpreter();
    store(40, "PRINT \"open");
    prepare_line(0);
    EXPECT_TRUE(error_state.error_pending);
    // The error carries the line number 40, not the index 0 given to prepare_line.
    EXPECT_EQ(error_state.error_line, 40u);
    EXPECT_EQ(line_index[0].token_cache, nullptr);
}

}  // namespace
