// Generated programs run through the fast and the general paths must print
// the same: a fixed series of seeds, so a failure here repeats.
#include <gtest/gtest.h>

#include <random>

#include "../../fuzz/two_paths_session.h"
#include "test_support.h"

namespace {

std::vector<uint8_t> choices_for(uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<uint8_t> choices(64 + generator() % 900);
    for (uint8_t& c : choices) c = static_cast<uint8_t>(generator());
    return choices;
}

TEST(TwoPaths, GeneratedProgramsPrintTheSameOnBothPaths) {
    prepare_test_interpreter();
    for (uint32_t seed = 1; seed <= 400; seed++) {
        std::vector<uint8_t> choices = choices_for(seed);
        std::string difference = two_paths_difference(two_paths_program(choices.data(), choices.size()));
        ASSERT_EQ(difference, "") << "seed " << seed;
    }
}

// The generator must reach what it is for: without these the test above
// would pass on programs that stop at their first line.
TEST(TwoPaths, ProgramsRunLoopsAndReachTheirEnd) {
    prepare_test_interpreter();
    int loops = 0, errors = 0, ends = 0;
    for (uint32_t seed = 1; seed <= 50; seed++) {
        std::vector<uint8_t> choices = choices_for(seed);
        std::vector<std::string> program = two_paths_program(choices.data(), choices.size());
        std::string printed = two_paths_transcript(program, true);
        for (const std::string& line : program) loops += line.find("FOR ") != std::string::npos;
        errors += printed.find("E 6 ") != std::string::npos;  // an Overflow trapped
        ends += printed.find("DONE") != std::string::npos;
    }
    EXPECT_GT(loops, 20);
    EXPECT_GT(errors, 5);
    EXPECT_GT(ends, 12);  // a line whose literal overflows ends its run untrapped
}

}  // namespace
