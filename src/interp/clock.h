// The elapsed-time clock behind TIMER and the event timers.
#pragma once
#include <cstdint>

extern uint64_t ticks_per_second;

void clock_reset_zero();
uint64_t clock_elapsed_ticks();
double clock_elapsed_seconds();
