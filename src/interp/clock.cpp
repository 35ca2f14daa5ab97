// The elapsed-time clock. A monotonic clock of known rate stands in for a
// calibrated time-stamp counter, so start-up does not have to measure it.
#include "interp/clock.h"

#include "platform/platform.h"

uint64_t ticks_per_second = 1;
static uint64_t clock_zero = 0;

void clock_reset_zero() {
    ticks_per_second = platform_clock_rate();
    clock_zero = platform_clock_ticks();
}

uint64_t clock_elapsed_ticks() { return platform_clock_ticks() - clock_zero; }

double clock_elapsed_seconds() {
    return static_cast<double>(clock_elapsed_ticks()) / static_cast<double>(ticks_per_second);
}
