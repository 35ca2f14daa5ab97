// MBF packing. The expected bytes were worked out by hand from the IEEE
// patterns: the MBF exponent is the IEEE one + 2 (singles) or - 894
// (doubles), the fraction bits follow unchanged (x8 for doubles) and the
// sign moves into bit 7 of the byte before the exponent.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "eval/mbf.h"

namespace {

struct SingleCase {
    double x;
    uint8_t bytes[4];
};

TEST(Mbf, PacksSingles) {
    const SingleCase cases[] = {
        {1.0, {0, 0, 0, 129}},
        {-1.0, {0, 0, 0x80, 129}},
        {0.5, {0, 0, 0, 128}},
        {10.0, {0, 0, 0x20, 132}},            // 1.25 x 2^3
        {0.1, {0xCD, 0xCC, 0x4C, 125}},       // float 0x3DCCCCCD
        {-0.1, {0xCD, 0xCC, 0xCC, 125}},
        {0.0, {0, 0, 0, 0}},
        {1e-40, {0, 0, 0, 0}},                // a subnormal float has exponent field 0
        {1e38, {0x99, 0x76, 0x16, 255}},      // float 0x7E967699: exponent field 253
    };
    for (const SingleCase& c : cases) {
        uint8_t out[4];
        ASSERT_TRUE(pack_mbf_single(c.x, out)) << c.x;
        EXPECT_EQ(0, std::memcmp(out, c.bytes, 4)) << c.x;
    }
}

TEST(Mbf, SinglesBeyondTheExponentOverflow) {
    uint8_t out[4];
    EXPECT_FALSE(pack_mbf_single(1.8e38, out));  // exponent field 254
    EXPECT_FALSE(pack_mbf_single(1e39, out));    // infinity as a float
}

struct DoubleCase {
    double x;
    uint8_t bytes[8];
};

TEST(Mbf, PacksDoubles) {
    const DoubleCase cases[] = {
        {1.0, {0, 0, 0, 0, 0, 0, 0, 129}},
        {-1.0, {0, 0, 0, 0, 0, 0, 0x80, 129}},
        {10.0, {0, 0, 0, 0, 0, 0, 0x20, 132}},
        {0.1, {0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x4C, 125}},  // 0x3FB999999999999A
        {0x1p-129, {0, 0, 0, 0, 0, 0, 0, 0}},                    // exponent field 894
        {0x1p-128, {0, 0, 0, 0, 0, 0, 0, 1}},
        {0x1p126, {0, 0, 0, 0, 0, 0, 0, 255}},
    };
    for (const DoubleCase& c : cases) {
        uint8_t out[8];
        ASSERT_TRUE(pack_mbf_double(c.x, out)) << c.x;
        EXPECT_EQ(0, std::memcmp(out, c.bytes, 8)) << c.x;
    }
    uint8_t out[8];
    EXPECT_FALSE(pack_mbf_double(0x1p127, out));  // exponent field 1150
}

TEST(Mbf, UnpacksSingles) {
    const SingleCase cases[] = {
        {1.0, {0, 0, 0, 129}},
        {-1.0, {0, 0, 0x80, 129}},
        {10.0, {0, 0, 0x20, 132}},
        {double(0.1f), {0xCD, 0xCC, 0x4C, 125}},
        {0.0, {0x55, 0x55, 0x55, 1}},   // exponent below 2
        {0.0, {0, 0, 0, 2}},            // IEEE exponent field 0
    };
    for (const SingleCase& c : cases) EXPECT_EQ(double(unpack_mbf_single(c.bytes)), c.x);
}

TEST(Mbf, UnpacksDoublesRoundingTheThreeExtraBits) {
    const DoubleCase cases[] = {
        {1.0, {0, 0, 0, 0, 0, 0, 0, 129}},
        {-10.0, {0, 0, 0, 0, 0, 0, 0xA0, 132}},
        {0.1, {0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x4C, 125}},
        {1.0, {3, 0, 0, 0, 0, 0, 0, 129}},                       // 3 + 4 < 8: rounds down
        {1.0 + 0x1p-52, {4, 0, 0, 0, 0, 0, 0, 129}},             // 4 + 4 = 8: rounds up
        {2.0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 129}},  // carry out of the mantissa
        {0.0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0}},
    };
    for (const DoubleCase& c : cases) EXPECT_EQ(unpack_mbf_double(c.bytes), c.x);
}

}  // namespace
