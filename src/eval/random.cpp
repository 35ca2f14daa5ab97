// The RND generator and its seed rules. Every step is taken modulo 2^24, so
// unsigned 64-bit arithmetic that wraps gives the same low 24 bits.
#include "eval/random.h"

#include <cmath>

#include "eval/arguments.h"
#include "eval/functions.h"
#include "exec/error_state.h"

constexpr uint64_t START_STATE = 327680;
uint64_t rnd_state = START_STATE;
double rnd_last = 0;

void reset_random() {
    rnd_state = START_STATE;
    rnd_last = 0;
}

namespace {

constexpr uint64_t STATE_MASK = 0xFFFFFF;
constexpr double STATE_RANGE = 16777216.0;  // 2^24

double produce() {
    rnd_last = static_cast<double>(rnd_state) / STATE_RANGE;
    return rnd_last;
}

}  // namespace

void randomize(int64_t seed) {
    rnd_state = (static_cast<uint64_t>(seed) & 0xFFFF) * 256 + 80;
}

double rnd_next() {
    rnd_state = (rnd_state * 16598013 + 12820163) & STATE_MASK;
    return produce();
}

// (n * 179203 - 3957053) mod 2^24 is the step applied to the state |n|.
double rnd_reseed(int64_t n) {
    rnd_state = (static_cast<uint64_t>(n) * 179203 - 3957053) & STATE_MASK;
    return produce();
}

// RND(x): x > 0 (or NaN) steps, x < 0 reseeds, 0 repeats the last value.
void function_rnd(Token*& cursor, Value& out) {
    double x;
    if (!expect_open(cursor) || !real_argument(cursor, &x) || !expect_close(cursor)) return;
    double r;
    if (x < 0) {
        int64_t n = x < -9223372036854775808.0 ? INT64_MIN : static_cast<int64_t>(std::trunc(x));
        r = rnd_reseed(n);
    } else if (x == 0) {
        r = rnd_last;
    } else {
        r = rnd_next();
    }
    out = make_real(static_cast<float>(r), VT_SINGLE);
}

void value_rnd(Token*&, Value& out) { out = make_real(static_cast<float>(rnd_next()), VT_SINGLE); }
