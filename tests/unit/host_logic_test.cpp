// The platform-free pieces of the host: command-line splitting, the
// data-arena sizing rule and the packed-program trailer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/arena_sizing.h"
#include "host/packed_trailer.h"
#include "interp/command_line.h"

namespace {

TEST(CommandLine, QuotedWordsAndProgramName) {
    char name[128];
    split_command_line("prog.exe game.bas \"a b\" c", false, name, sizeof name);
    EXPECT_STREQ(name, "game.bas");
    ASSERT_EQ(command_line_args.count, 2);
    EXPECT_STREQ(command_line_arg(1), "a b");
    EXPECT_STREQ(command_line_arg(2), "c");
    EXPECT_STREQ(command_line_arg(3), "");
    EXPECT_STREQ(command_line_arg(0), "");
    split_command_line("prog.exe game.bas \"a b\" c", true, name, sizeof name);
    EXPECT_STREQ(name, "");
    EXPECT_STREQ(command_line_arg(1), "game.bas");
}

TEST(CommandLine, ClosingQuoteAndLimits) {
    char name[128];
    split_command_line("p x \"q\"r \"", false, name, sizeof name);
    ASSERT_EQ(command_line_args.count, 3);
    EXPECT_STREQ(command_line_arg(1), "q");
    EXPECT_STREQ(command_line_arg(2), "r");
    EXPECT_STREQ(command_line_arg(3), "");
    std::string line = "p prog " + std::string(300, 'z');
    for (int i = 0; i < 40; i++) line += " w" + std::to_string(i);
    split_command_line(line.c_str(), false, name, sizeof name);
    EXPECT_EQ(command_line_args.count, 32);
    EXPECT_EQ(std::strlen(command_line_arg(1)), 255u);
    EXPECT_STREQ(command_line_arg(32), "w30");
    split_command_line(("p " + std::string(128, 'n') + " a").c_str(), false, name, sizeof name);
    EXPECT_STREQ(name, "");
    EXPECT_STREQ(command_line_arg(1), "a");
}

std::vector<uint64_t> tried;
void* fail_above(uint64_t size, uint64_t limit) {
    tried.push_back(size);
    return size <= limit ? reinterpret_cast<void*>(0x1000) : nullptr;
}

constexpr uint64_t GB = 1ull << 30, MB = 1ull << 20;

TEST(ArenaSizing, LargeMachineTakesHalfTheMemoryInHalfGigabyteSteps) {
    MemoryFigures m{};
    m.total_physical = 64 * GB;
    m.page_size = 4096;
    m.physical_pages = 64 * GB / 4096;
    m.available_commit = 80 * GB;
    m.status_ok = true;
    tried.clear();
    Region r = size_data_arena(m, [](uint64_t s) { return fail_above(s, 31 * GB); });
    ASSERT_NE(r.base, nullptr);
    EXPECT_EQ(r.size, 31 * GB);
    ASSERT_EQ(tried.size(), 3u);
    EXPECT_EQ(tried[0], 32 * GB);
    EXPECT_EQ(tried[1], 32 * GB - 512 * MB);
}

TEST(ArenaSizing, SmallMachinesAndFailures) {
    MemoryFigures m{};
    m.total_physical = 100 * MB;
    m.status_ok = true;
    m.available_commit = 1 * GB;
    // Below 128 MB the rule gives nothing; the fallback takes half, in 16 MB
    // steps: 50 MB rounds down to 48 MB.
    EXPECT_EQ(size_data_arena(m, [](uint64_t s) { return fail_above(s, ~0ull); }).size, 48 * MB);
    m.total_physical = 1 * GB;
    tried.clear();
    Region r = size_data_arena(m, [](uint64_t s) { return fail_above(s, ~0ull); });
    // A = 1 GB, reserve 256 MB: min(768 MB, 512 MB) = 512 MB.
    EXPECT_EQ(r.size, 512 * MB);
    m.status_ok = false;
    EXPECT_EQ(size_data_arena(m, [](uint64_t s) { return fail_above(s, ~0ull); }).size, 512 * MB);
}

// Commit accounting near its limit, as seen on shared machines: the figures
// leave no room, yet memory can still be mapped.
TEST(ArenaSizing, FallsBackToWhatCanBeMappedDownToSixteenMegabytes) {
    MemoryFigures m{};
    m.total_physical = 64 * GB;
    m.status_ok = true;
    for (uint64_t available : {uint64_t{0}, 100 * MB}) {
        m.available_commit = available;
        tried.clear();
        Region r = size_data_arena(m, [](uint64_t s) { return fail_above(s, 1 * GB + 5 * MB); });
        ASSERT_NE(r.base, nullptr) << available;
        EXPECT_EQ(r.size, 1 * GB);
        EXPECT_EQ(tried.front(), 32 * GB);
    }
    tried.clear();
    EXPECT_EQ(size_data_arena(m, [](uint64_t s) { return fail_above(s, 16 * MB); }).size, 16 * MB);
    tried.clear();
    EXPECT_EQ(size_data_arena(m, [](uint64_t s) { return fail_above(s, 16 * MB - 1); }).base, nullptr);
    EXPECT_EQ(tried.back(), 16 * MB);
    m = MemoryFigures{};  // nothing known at all
    EXPECT_EQ(size_data_arena(m, [](uint64_t s) { return fail_above(s, ~0ull); }).size, 256 * MB);
}

TEST(PackedTrailer, MagicAndLengthBounds) {
    unsigned char last[24];
    std::memcpy(last, "CORVALE2-PACKED!", 16);
    auto with_length = [&](uint64_t length) {
        for (int i = 0; i < 8; i++) last[16 + i] = static_cast<unsigned char>(length >> (8 * i));
    };
    with_length(100);
    PackedLocation p = packed_trailer_of(1000, last);
    EXPECT_TRUE(p.present);
    EXPECT_EQ(p.offset, 1000u - 24 - 100);
    with_length(7);
    EXPECT_FALSE(packed_trailer_of(1000, last).present);
    with_length(977);
    EXPECT_FALSE(packed_trailer_of(1000, last).present);
    with_length(976);
    EXPECT_TRUE(packed_trailer_of(1000, last).present);
    last[0] = 'X';
    EXPECT_FALSE(packed_trailer_of(1000, last).present);
}

}  // namespace
