// The exponential and logarithm kernels, pinned to the doubles that a
// separate step-by-step calculation of the same series gives (hex floats).
// Several differ from the C library in the last place, which is the point.
#include <gtest/gtest.h>

#include <cmath>

#include "eval/evaluate.h"
#include "test_support.h"

namespace {

TEST(Kernels, Exponential) {
    const struct { double x, expected; } cases[] = {
        {1.0, 0x1.5bf0a8b14576ap+1},
        {0.5, 0x1.a61298e1e069cp+0},
        {-1.0, 0x1.78b56362cef38p-2},
        {10.0, 0x1.5829dcf950560p+14},
        {709.78, 0x1.fe9ce5c4c52b4p+1023},
        {-700.0, 0x1.14f2b0fb9307fp-1010},
        {1e-5, 0x1.0000a7c5e340ep+0},
    };
    for (const auto& c : cases) {
        prepare_test_interpreter();
        EXPECT_EQ(exp_kernel(c.x), c.expected) << c.x;
        EXPECT_FALSE(error_state.error_pending);
    }
}

TEST(Kernels, ExponentialLimits) {
    prepare_test_interpreter();
    EXPECT_EQ(exp_kernel(-746.0), 0.0);
    EXPECT_FALSE(error_state.error_pending);
    exp_kernel(709.79);
    EXPECT_STREQ(error_state.error_message, "Overflow");
}

TEST(Kernels, Logarithm) {
    const struct { double x, expected; } cases[] = {
        {2.0, 0x1.62e42fefa39efp-1},
        {10.0, 0x1.26bb1bbb55515p+1},
        {0.1, -0x1.26bb1bbb55515p+1},
        {1e300, 0x1.5963447f87fb5p+9},
        {3.0, 0x1.193ea7aad030dp+0},
        {1e-310, -0x1.64e69394d9508p+9},
    };
    for (const auto& c : cases) {
        prepare_test_interpreter();
        EXPECT_EQ(log_kernel(c.x), c.expected) << c.x;
    }
}

TEST(Kernels, LogarithmOfZeroOrLess) {
    for (double x : {0.0, -1.0}) {
        prepare_test_interpreter();
        log_kernel(x);
        EXPECT_STREQ(error_state.error_message, "Illegal function call") << x;
    }
}

TEST(Kernels, PowerByRepeatedSquaringAndThroughKernels) {
    prepare_test_interpreter();
    EXPECT_EQ(power_values(2.0, 10.0), 1024.0);
    EXPECT_EQ(power_values(-2.0, 3.0), -8.0);
    EXPECT_EQ(power_values(2.0, -1.0), 0.5);
    EXPECT_EQ(power_values(0.0, 0.0), 1.0);
    EXPECT_EQ(power_values(2.0, 0.5), exp_kernel(log_kernel(2.0) * 0.5));
    power_values(-8.0, 1.0 / 3);
    EXPECT_STREQ(error_state.error_message, "Illegal function call");
}

}  // namespace
