// A batch into an empty program ends as the same lines, and fails at the
// same line with the same message, as storing the lines one by one; a range
// deleted at once leaves the layout a line-by-line deletion would.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "exec/error_state.h"
#include "program/line_batch.h"
#include "program/program_store.h"
#include "test_support.h"

namespace {

struct Line {
    uint32_t number;
    std::string text;
};

struct Outcome {
    std::vector<Line> lines;
    std::string error;
    size_t failed_at;  // lines taken before the error, or all of them
};

Outcome snapshot(size_t taken) {
    Outcome o;
    for (uint32_t i = 0; i < program_store.line_count; i++)
        o.lines.push_back({line_index[i].number, line_index[i].record->text});
    o.error = error_state.error_pending ? error_state.error_message : "";
    o.failed_at = taken;
    return o;
}

Outcome one_by_one(const std::vector<Line>& input) {
    prepare_test_interpreter();
    size_t i = 0;
    for (; i < input.size() && !error_state.error_pending; i++)
        store_line(input[i].number, input[i].text.data(), static_cast<uint32_t>(input[i].text.size()));
    return snapshot(i);
}

Outcome batched(const std::vector<Line>& input) {
    prepare_test_interpreter();
    begin_line_batch();
    size_t i = 0;
    for (; i < input.size(); i++)
        if (!add_to_line_batch(input[i].number, input[i].text.data(), static_cast<uint32_t>(input[i].text.size()))) {
            i++;
            break;
        }
    end_line_batch();
    return snapshot(i);
}

// The message both raised ("" for none).
std::string expect_same(const std::vector<Line>& input) {
    Outcome a = one_by_one(input), b = batched(input);
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.failed_at, b.failed_at);
    EXPECT_EQ(a.lines.size(), b.lines.size());
    for (size_t i = 0; i < a.lines.size() && i < b.lines.size(); i++) {
        EXPECT_EQ(a.lines[i].number, b.lines[i].number) << i;
        if (a.lines[i].number != b.lines[i].number) break;
        EXPECT_EQ(a.lines[i].text, b.lines[i].text) << i;
    }
    return a.error;
}

// Numbers drawn from a small range, so that many lines replace or delete
// earlier ones; lengths up to limit, 0 now and then.
std::vector<Line> mixed_lines(size_t count, uint32_t numbers, uint32_t limit, uint32_t seed) {
    std::vector<Line> lines;
    uint32_t x = seed;
    auto next = [&x] { return x = x * 1664525u + 1013904223u; };
    for (size_t i = 0; i < count; i++) {
        uint32_t number = (next() >> 8) % numbers;
        uint32_t length = (next() >> 8) % 16 == 0 ? 0 : (next() >> 8) % (limit + 1);
        lines.push_back({number, std::string(length, static_cast<char>('A' + i % 26))});
    }
    return lines;
}

TEST(LineBatch, EndsAsLinesStoredOneByOne) {
    expect_same({{30, "C"}, {10, "A"}, {20, "B"}, {10, "AA"}, {20, ""}, {40, ""}, {5, "E"}});
    expect_same(mixed_lines(3000, 500, 60, 1));
    std::vector<Line> descending;
    for (uint32_t n = 2000; n > 0; n--) descending.push_back({n * 10, "PRINT " + std::to_string(n)});
    expect_same(descending);
}

TEST(LineBatch, FailsWhereOneByOneFails) {
    std::vector<Line> too_long = mixed_lines(200, 100, 40, 2);
    too_long.insert(too_long.begin() + 120, {7, std::string(245, 'x')});
    EXPECT_EQ(expect_same(too_long), "Line too long");
    // 244-character lines fill the 16 MB arena after 65,536 of them; lines
    // made shorter or deleted on the way move the failing line further on.
    std::vector<Line> too_large;
    for (uint32_t n = 1; n <= 70000; n++) {
        too_large.push_back({n, std::string(244, 'L')});
        if (n % 1000 == 0) too_large.push_back({n - 500, "short"});
        if (n % 1500 == 0) too_large.push_back({n - 700, ""});
    }
    EXPECT_EQ(expect_same(too_large), "Program too large");
    std::vector<Line> too_many;
    for (uint32_t n = 0; n <= MAX_PROGRAM_LINES; n++) too_many.push_back({n, "X"});
    EXPECT_EQ(expect_same(too_many), "Program too large");
}

TEST(LineBatch, RangeDeletedAtOnceKeepsTheLayout) {
    prepare_test_interpreter();
    for (uint32_t n = 1; n <= 50; n++) {
        std::string text(n % 7 + 1, 'a');
        store_line(n * 10, text.data(), static_cast<uint32_t>(text.size()));
    }
    delete_lines(10, 20);  // lines 110 to 200
    ASSERT_EQ(program_store.line_count, 40u);
    uint8_t* at = program_store.arena_base;
    for (uint32_t i = 0; i < program_store.line_count; i++) {
        uint32_t expected = i < 10 ? (i + 1) * 10 : (i + 11) * 10;
        ASSERT_EQ(line_index[i].number, expected);
        ASSERT_EQ(reinterpret_cast<uint8_t*>(line_index[i].record), at) << i;
        ASSERT_EQ(line_index[i].record->number, expected);
        ASSERT_EQ(line_index[i].record->length, expected / 10 % 7 + 1);
        at += (line_index[i].record->length + 12) & ~3u;
    }
    EXPECT_EQ(at, program_store.text_end);
}

}  // namespace
