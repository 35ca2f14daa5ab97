// The series of SQR, SIN, COS and ATN, bit for bit. The expected doubles
// come from a separate step-by-step calculation of the same series (written
// as hex floats), not from this code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "eval/math_kernels.h"

namespace {

struct Case {
    double x;
    double expected;
};

TEST(MathKernels, SquareRootSixNewtonSteps) {
    const Case cases[] = {
        {2.0, 0x1.6a09e667f3bccp+0},
        {10.0, 0x1.94c583ada5b52p+1},
        {0.25, 0.5},
        {4.0, 2.0},
        {1e-300, 0x1.a2fe76a3f9475p-499},
        {123456789.0, 0x1.5b38e373b76fep+13},
    };
    for (const Case& c : cases) EXPECT_EQ(sqr_kernel(c.x), c.expected) << c.x;
}

// Stopping once a step changes nothing must give the bits of all six steps,
// over every binary scale and values between.
TEST(MathKernels, SquareRootStopsEarlyWithTheSameBits) {
    auto six_steps = [](double x) {
        uint64_t bits;
        std::memcpy(&bits, &x, 8);
        bits = (bits >> 1) + 0x1FF0000000000000ull;
        double y;
        std::memcpy(&y, &bits, 8);
        for (int i = 0; i < 6; i++) y = (x / y + y) / 2;
        return y;
    };
    uint64_t state = 88172645463325252ull;
    for (int scale = -1022; scale <= 1023; scale++) {
        for (int k = 0; k < 64; k++) {
            state ^= state << 13, state ^= state >> 7, state ^= state << 17;
            double x = std::ldexp(1.0 + static_cast<double>(state >> 12) * 0x1p-52, scale);
            if (k == 0) x = std::ldexp(1.0, scale);
            double expected = six_steps(x), got = sqr_kernel(x);
            ASSERT_EQ(std::memcmp(&expected, &got, 8), 0) << x;
        }
    }
}

// A subnormal's root is the root of the same mantissa at a normal scale,
// moved back: exact roots stay exact, and nothing is far from the true root.
TEST(MathKernels, SquareRootOfSubnormals) {
    const Case cases[] = {
        {0x1p-1074, 0x1p-537},
        {0x1p-1060, 0x1p-530},
        {0x1.8p-1030, std::ldexp(sqr_kernel(0x1.8p-2), -514)},
        {0x1p-1073, std::ldexp(sqr_kernel(2.0), -537)},
    };
    for (const Case& c : cases) EXPECT_EQ(sqr_kernel(c.x), c.expected) << c.x;
    for (int scale = -1074; scale < -1022; scale++) {
        double x = std::ldexp(1.0, scale), root = sqr_kernel(x);
        EXPECT_NEAR(root / std::sqrt(x), 1.0, 1e-15) << x;
    }
}

struct SinCosCase {
    double x, sine, cosine;
};

TEST(MathKernels, SineAndCosineByQuadrant) {
    const SinCosCase cases[] = {
        {0.0, 0.0, 1.0},
        {0.5, 0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1},   // quadrant 0
        {1.0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068ep-1},   // quadrant 1
        {-3.0, -0x1.210386db6d55bp-3, -0x1.fae04be85e5d2p-1},  // quadrant -2
        {10.0, -0x1.1689ef5f34f54p-1, -0x1.ad9ac890c6b1fp-1},  // quadrant 6
        {100.0, -0x1.03425b78c4db8p-1, 0x1.b981dbf665fe0p-1},  // quadrant 64
        {1e6, -0x1.6664b2568d87cp-2, 0x1.df9df9906d328p-1},
    };
    for (const SinCosCase& c : cases) {
        double s, co;
        sin_cos_kernel(c.x, &s, &co);
        EXPECT_EQ(s, c.sine) << c.x;
        EXPECT_EQ(co, c.cosine) << c.x;
    }
}

// The quadrant as fmod finds it, the reduction the integer one replaces.
int quadrant_by_fmod(double q) {
    double m = std::fmod(q, 4.0);
    return static_cast<int>(m < 0 ? m + 4 : m);
}

TEST(MathKernels, QuadrantWithoutFmodMatchesFmod) {
    std::vector<double> arguments;
    for (int k = -40; k <= 40; k++) {  // multiples of pi/2 and their neighbours
        double x = k * 1.5707963267948966;
        arguments.insert(arguments.end(), {x, std::nextafter(x, -1e300), std::nextafter(x, 1e300)});
    }
    for (int e = -20; e <= 1023; e++) {  // every binary scale up to the largest doubles
        for (double m : {1.0, 1.25, 1.5707963267948966, 1.9999999999999998, 3.0 / 2.0 + 1e-9}) {
            arguments.push_back(std::ldexp(m, e));
            arguments.push_back(-std::ldexp(m, e));
        }
    }
    uint64_t state = 88172645463325252ull;  // xorshift: random bit patterns
    for (int i = 0; i < 200000; i++) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        double x;
        std::memcpy(&x, &state, 8);
        if (std::isfinite(x)) arguments.push_back(x);
    }
    for (double x : arguments) {
        double q = std::floor(x * 0.6366197723675814 + 0.5);
        if (!std::isfinite(q)) continue;
        ASSERT_EQ(quarter_turn_quadrant(q), quadrant_by_fmod(q)) << x << " q=" << q;
    }
    for (double q : {0.0, -0.0, 0x1p53, -0x1p53, 0x1p53 + 2, -0x1p53 - 2, 0x1p54 - 1, -0x1p54 + 1,
                     0x1p54, -0x1p54, 0x1p63, -0x1p63, 0x1p64, 1e300, -1e300})
        EXPECT_EQ(quarter_turn_quadrant(q), quadrant_by_fmod(q)) << q;
}

TEST(MathKernels, ArctangentSeriesStopsAtThe19thPower) {
    const Case cases[] = {
        {0.0, 0.0},
        {0.1, 0x1.983e282e2cc4cp-4},
        {1.0, 0x1.921fb54442b90p-1},   // not the double nearest pi/4 (0x1.921fb54442d18p-1)
        {5.0, 0x1.5f97315254857p+0},   // above 1: pi/2 minus the arctangent of 1/5
        {-2.0, -0x1.1b6e192ebbe44p+0},
        {0.2679491924311227, 0x1.0c152382d7054p-2},  // at the switch: no pi/6 shift
        {1e10, 0x1.921fb543d4de0p+0},
    };
    for (const Case& c : cases) EXPECT_EQ(atn_kernel(c.x), c.expected) << c.x;
}

}  // namespace
