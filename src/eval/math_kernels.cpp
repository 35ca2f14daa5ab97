// The series behind SQR, SIN, COS, TAN and ATN. No mathematics library is
// used: the results are fixed digit for digit by these steps.
#include "eval/math_kernels.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The double nearest to 1/k! (k! is exact in a double for k <= 18).
constexpr double inverse_factorial(int k) {
    double f = 1;
    for (int i = 2; i <= k; i++) f *= i;
    return 1.0 / f;
}

constexpr double F3 = inverse_factorial(3), F4 = inverse_factorial(4);
constexpr double F5 = inverse_factorial(5), F6 = inverse_factorial(6);
constexpr double F7 = inverse_factorial(7), F8 = inverse_factorial(8);
constexpr double F9 = inverse_factorial(9), F10 = inverse_factorial(10);
constexpr double F11 = inverse_factorial(11), F12 = inverse_factorial(12);
constexpr double F13 = inverse_factorial(13), F14 = inverse_factorial(14);

// pi/2 in three parts, so that the reduction keeps its precision.
constexpr double HALF_PI_1 = 1.5707963267341256;
constexpr double HALF_PI_2 = 6.077100506506192e-11;
constexpr double HALF_PI_3 = 2.0222662487959506e-21;
constexpr double TWO_OVER_PI = 0.6366197723675814;

constexpr double TAN_PI_12 = 0.2679491924311227;
constexpr double SQRT_3 = 1.7320508075688772;
constexpr double PI_6 = 0.5235987755982989;
constexpr double PI_2 = 1.5707963267948966;

}  // namespace

// The processor's square root would be faster, but it rounds correctly and
// these steps do not: for about a quarter of all mantissas they end one unit
// in the last place away from it, so it cannot stand in for them.
double sqr_kernel(double x) {
    // The first guess halves the exponent field, which for a subnormal is
    // zero: from there six steps end far from the root (SQR(2^-1074) would
    // be near 2^-518). A subnormal is raised by an even power of two, which
    // is exact, and its root lowered by half that power, exact too.
    if (x > 0 && x < 0x1p-1022) return sqr_kernel(x * 0x1p108) * 0x1p-54;
    uint64_t bits;
    std::memcpy(&bits, &x, 8);
    bits = (bits >> 1) + 0x1FF0000000000000ull;
    double y;
    std::memcpy(&y, &bits, 8);
    // Six steps at most; a step that changes nothing would change nothing
    // at any later step either, so the rest are left out.
    for (int i = 0; i < 6; i++) {
        double next = (x / y + y) / 2;
        if (next == y) break;
        y = next;
    }
    return y;
}

// Below 2^54 in magnitude the low two bits of the integer (two's complement
// for negative q) are q modulo 4; from there up every double is a multiple
// of 4.
int quarter_turn_quadrant(double q) {
    if (std::fabs(q) >= 0x1p54) return 0;
    return static_cast<int>(static_cast<int64_t>(q) & 3);
}

namespace {

// The last angle by its bits, and its sine and cosine: SIN(X) and COS(X)
// of one angle, as programs often write them together, share one reduction.
struct LastAngle {
    uint64_t bits;
    SineCosine values;
    bool valid;
};
LastAngle last_angle;

SineCosine compute_sin_cos(double x);

}  // namespace

SineCosine sine_cosine(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, 8);
    if (last_angle.valid && last_angle.bits == bits) return last_angle.values;
    SineCosine r = compute_sin_cos(x);
    last_angle = {bits, r, true};
    return r;
}

namespace {

SineCosine compute_sin_cos(double x) {
    double q = std::floor(x * TWO_OVER_PI + 0.5);
    if (!std::isfinite(q)) return {std::nan(""), std::nan("")};
    double r = x - q * HALF_PI_1 - q * HALF_PI_2 - q * HALF_PI_3;
    double z = r * r;
    double c = ((((((F12 - z * F14) * z - F10) * z + F8) * z - F6) * z + F4) * z - 0.5) * z + 1;
    double s = ((((((z * F13 - F11) * z + F9) * z - F7) * z + F5) * z - F3) * z + 1) * r;
    switch (quarter_turn_quadrant(q)) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
    }
}

}  // namespace

double atn_kernel(double x) {
    double m = std::fabs(x);
    double d = m > 1 ? 1 / m : m;
    double e = d, k = 0;
    if (d > TAN_PI_12) {
        e = (d * SQRT_3 - 1) / (d + SQRT_3);
        k = PI_6;
    }
    double f = e * e;
    double p = ((((((((1.0 / 17 - f * (1.0 / 19)) * f - 1.0 / 15) * f + 1.0 / 13) * f - 1.0 / 11) * f +
                  1.0 / 9) * f - 1.0 / 7) * f + 1.0 / 5) * f - 1.0 / 3) * f;
    double g = (p + 1) * e + k;
    if (m > 1) g = PI_2 - g;
    return std::signbit(x) ? -g : g;
}
