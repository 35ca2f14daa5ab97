// The exponential and logarithm kernels, pinned to the doubles that a
// separate step-by-step calculation of the same series gives (hex floats).
// Several differ from the C library in the last place, which is the point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "eval/evaluate.h"
#include "eval/operators.h"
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

// The power as the algorithm states it: 1 times b squared in turn over the
// bits of |e|, then the reciprocal for e < 0; an infinity or NaN overflows.
double power_as_stated(double b, int64_t e, bool* overflow) {
    uint64_t n = static_cast<uint64_t>(e < 0 ? -e : e);
    double r = 1.0, square = b;
    while (n) {
        if (n & 1) r *= square;
        square *= square;
        n >>= 1;
    }
    if (e < 0) r = 1.0 / r;
    *overflow = std::isinf(r) || std::isnan(r);
    return r;
}

// Whole exponents, given as integers (the 2 of A^2) or as doubles, must give
// the stated bits and errors over every binary scale of the base, both
// signs, every exponent to 64 and spot checks up to the bound of 65536. A
// larger exponent of the same base only overflows again, so each run of
// exponents stops at its first overflow (whose message would fill the test
// with console output).
TEST(Kernels, WholePowerGivesTheStatedBitsAtEveryScale) {
    prepare_test_interpreter();
    std::vector<int64_t> exponents;
    for (int64_t e = 1; e <= 64; e++) exponents.push_back(e);
    for (int64_t e : {100, 255, 256, 1023, 1024, 1025, 4097, 65535, 65536}) exponents.push_back(e);
    uint64_t state = 88172645463325252ull;
    for (int scale = -1074; scale <= 1023; scale++) {
        for (int k = 0; k < 4; k++) {
            state ^= state << 13, state ^= state >> 7, state ^= state << 17;
            double b = std::ldexp(k == 0 ? 1.0 : 1.0 + static_cast<double>(state >> 12) * 0x1p-52, scale);
            if (k & 1) b = -b;
            for (int64_t sign : {1, -1}) {
                for (int64_t e : exponents) {
                    if (e > 64 && (k > 1 || scale % 16)) break;
                    bool overflow;
                    double expected = power_as_stated(b, sign * e, &overflow);
                    auto as_stated = [&](double got) {
                        bool same = error_state.error_pending == overflow &&
                                    (overflow || std::memcmp(&got, &expected, 8) == 0);
                        error_state.error_pending = false;
                        return same;
                    };
                    ASSERT_TRUE(as_stated(power_values(b, static_cast<double>(sign * e))))
                        << b << "^" << sign * e << " as a double";
                    Value v = power_operator(make_real(b), make_integer(sign * e, VT_INTEGER));
                    ASSERT_EQ(v.type, VT_DOUBLE);
                    ASSERT_TRUE(as_stated(v.real_value)) << b << "^" << sign * e << " as an integer";
                    if (overflow) break;
                }
            }
        }
    }
}

// Around the fast path for integer exponents: a zero base, a zero, negative
// or too large exponent, and a non-numeric operand keep their rules.
TEST(Kernels, IntegerExponentKeepsTheRulesAroundIt) {
    const struct { double base; int64_t exponent; double expected; const char* error; } cases[] = {
        {0.0, 3, 0.0, nullptr},
        {-0.0, 3, 0.0, nullptr},  // positive zero, not the -0 that squaring gives
        {0.0, 0, 1.0, nullptr},
        {5.0, 0, 1.0, nullptr},
        {0.0, -2, 0.0, "Division by zero"},
        {-2.0, 3, -8.0, nullptr},
        {2.0, -2, 0.25, nullptr},
        {1e200, 2, 0.0, "Overflow"},
        {1.0000001, 65537, 0.0, nullptr},  // beyond the bound: through the logarithm
    };
    for (const auto& c : cases) {
        prepare_test_interpreter();
        Value v = power_operator(make_real(c.base), make_integer(c.exponent));
        if (c.error) {
            EXPECT_STREQ(error_state.error_message, c.error) << c.base << "^" << c.exponent;
            continue;
        }
        EXPECT_FALSE(error_state.error_pending) << c.base << "^" << c.exponent;
        double expected = c.exponent == 65537 ? exp_kernel(log_kernel(c.base) * 65537.0) : c.expected;
        EXPECT_EQ(std::memcmp(&v.real_value, &expected, 8), 0) << c.base << "^" << c.exponent << " gave " << v.real_value;
    }
    prepare_test_interpreter();
    power_operator(make_real(-2.0), make_integer(65537));
    EXPECT_STREQ(error_state.error_message, "Illegal function call");
    prepare_test_interpreter();
    power_operator(make_real(2.0), make_string("2", 1));
    EXPECT_STREQ(error_state.error_message, "Type mismatch");
}

}  // namespace
