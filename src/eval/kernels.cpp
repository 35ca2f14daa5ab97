// The exponential and logarithm kernels on which ^, EXP and LOG rest. Their
// constants and the order of evaluation fix the printed digits.
#include <cmath>
#include <cstring>

#include "eval/evaluate.h"
#include "exec/error_state.h"

namespace {

constexpr double LN2_HIGH = 0.6931471803691238;
constexpr double LN2_LOW = 1.9082149292705877e-10;

// 2^k for k in the normal exponent range, built in the exponent field.
double power_of_two(int k) {
    uint64_t bits = static_cast<uint64_t>(k + 1023) << 52;
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// p * 2^k, keeping results near the ends of the range and underflowing
// gradually.
double scale_by_power_of_two(double p, int k) {
    if (k >= -1022 && k <= 1023) return p * power_of_two(k);
    if (k == 1024) return p * power_of_two(1023) * 2.0;
    return p * power_of_two(-1022) * power_of_two(k + 1022);
}

// 1/i for the series of the exponential, as the division gives it (both
// are correctly rounded), so that the loop divides nothing.
struct Reciprocals {
    double of[14];
    constexpr Reciprocals() : of{} {
        for (int i = 1; i < 14; i++) of[i] = 1.0 / i;
    }
};
constexpr Reciprocals reciprocals;

}  // namespace

double exp_kernel(double x) {
    if (std::isnan(x)) return x;  // passed through, as the logarithm does
    if (x > EXP_LARGEST_ARGUMENT) { raise_error("Overflow"); return 0.0; }
    if (x < -745) return 0.0;
    double k = std::floor(x * 1.4426950408889634 + 0.5);
    double r = x - k * LN2_HIGH - k * LN2_LOW;
    double p = r * (1.0 / 13) + 1.0;
    for (int i = 12; i >= 2; i--) p = (p * r) * reciprocals.of[i] + 1.0;
    p = p * r + 1.0;
    return scale_by_power_of_two(p, static_cast<int>(k));
}

double log_kernel(double x) {
    if (std::isnan(x)) return x;
    if (x <= 0) { raise_error("Illegal function call"); return 0.0; }
    int a = 0;
    if (x < 2.2250738585072014e-308) {  // subnormal: bring it into range first
        x *= 18014398509481984.0;       // 2^54
        a = -54;
    }
    uint64_t bits;
    std::memcpy(&bits, &x, 8);
    a += static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    bits = (bits & 0x000FFFFFFFFFFFFFull) | (1023ull << 52);
    double m;
    std::memcpy(&m, &bits, 8);
    if (m > 1.4142135623730951) {
        m *= 0.5;
        a++;
    }
    double s = (m - 1.0) / (m + 1.0);
    double z = s * s;
    double p = z * (1.0 / 15) + (1.0 / 13);
    p = p * z + (1.0 / 11);
    p = p * z + (1.0 / 9);
    p = p * z + (1.0 / 7);
    p = p * z + (1.0 / 5);
    p = p * z + (1.0 / 3);
    p = p * z;
    return (a * LN2_HIGH + (p + 1.0) * (s + s)) + a * LN2_LOW;
}
