// The RND generator: states and values after RANDOMIZE and a negative
// argument, computed apart from this code with the modular formulas
// state' = (state * 16598013 + 12820163) mod 2^24 and
// state  = (n * 179203 - 3957053) mod 2^24 for n < 0.
#include <gtest/gtest.h>

#include <cstdint>

#include "eval/random.h"

namespace {

TEST(Random, SequenceAfterRandomize) {
    randomize(0);
    EXPECT_EQ(rnd_state, 80u);
    EXPECT_EQ(rnd_next(), 15261139 / 16777216.0);
    EXPECT_EQ(rnd_state, 15261139u);
    EXPECT_EQ(rnd_next(), 8130890 / 16777216.0);
    EXPECT_EQ(rnd_last, 8130890 / 16777216.0);
}

TEST(Random, SeedTakesTheLow16BitsUnsigned) {
    randomize(-1);
    EXPECT_EQ(rnd_state, 16777040u);  // 65535 * 256 + 80
    randomize(70000);
    EXPECT_EQ(rnd_state, 1142864u);  // (70000 - 65536) * 256 + 80
}

TEST(Random, StartingStateGivesTheFixedSequence) {
    rnd_state = 327680;
    EXPECT_EQ(rnd_next(), 11837123 / 16777216.0);
    EXPECT_EQ(rnd_next(), 8949370 / 16777216.0);
}

TEST(Random, NegativeArgumentRestartsTheSameSequence) {
    EXPECT_EQ(rnd_reseed(-1), 12640960 / 16777216.0);
    EXPECT_EQ(rnd_reseed(-1), 12640960 / 16777216.0);
    EXPECT_EQ(rnd_reseed(-5), 11924148 / 16777216.0);
    EXPECT_EQ(rnd_reseed(INT64_MIN), 12820163 / 16777216.0);  // |n| = 2^63 is 0 mod 2^24
}

}  // namespace
