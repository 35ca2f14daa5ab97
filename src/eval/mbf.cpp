// Conversions between IEEE numbers and the MBF record formats. The MBF
// exponent is the IEEE one rebiased (+2 for singles, -894 for doubles, the
// IEEE exponent counting from 1.m and MBF from 0.1m); doubles keep 55
// mantissa bits.
#include "eval/mbf.h"

#include <cstring>

bool pack_mbf_single(double x, uint8_t out[4]) {
    float f = static_cast<float>(x);
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    uint32_t exponent = (bits >> 23) & 0xFF;
    std::memset(out, 0, 4);
    if (exponent == 0) return true;
    if (exponent >= 254) return false;
    out[0] = bits & 0xFF;
    out[1] = (bits >> 8) & 0xFF;
    out[2] = ((bits >> 16) & 0x7F) | ((bits >> 24) & 0x80);
    out[3] = static_cast<uint8_t>(exponent + 2);
    return true;
}

bool pack_mbf_double(double x, uint8_t out[8]) {
    uint64_t bits;
    std::memcpy(&bits, &x, 8);
    uint32_t exponent = (bits >> 52) & 0x7FF;
    std::memset(out, 0, 8);
    if (exponent <= 894) return true;
    if (exponent >= 1150) return false;
    uint64_t mantissa = (bits & 0x000FFFFFFFFFFFFFull) << 3;  // 55 bits
    for (int i = 0; i < 7; i++) out[i] = (mantissa >> (8 * i)) & 0xFF;
    out[6] = static_cast<uint8_t>((out[6] & 0x7F) | ((bits >> 56) & 0x80));
    out[7] = static_cast<uint8_t>(exponent - 894);
    return true;
}

float unpack_mbf_single(const uint8_t in[4]) {
    if (in[3] < 2) return 0.0f;
    uint32_t bits = static_cast<uint32_t>(in[2] & 0x80) << 24 | static_cast<uint32_t>(in[3] - 2) << 23 |
                    static_cast<uint32_t>(in[2] & 0x7F) << 16 | static_cast<uint32_t>(in[1]) << 8 | in[0];
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// The 55-bit mantissa is rounded to 52 by adding 4 before the shift; a
// carry out of the mantissa raises the exponent.
double unpack_mbf_double(const uint8_t in[8]) {
    if (in[7] == 0) return 0.0;
    uint64_t m = 0;
    for (int i = 0; i < 7; i++) m |= static_cast<uint64_t>(in[i]) << (8 * i);
    m &= (1ull << 55) - 1;
    m += 4;
    uint64_t exponent = in[7] + 894ull, fraction = m >> 3;
    if (m >= 1ull << 55) {
        fraction = 0;
        exponent = in[7] + 895ull;
    }
    uint64_t bits = static_cast<uint64_t>(in[6] & 0x80) << 56 | exponent << 52 | fraction;
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
