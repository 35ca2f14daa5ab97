// The RND generator: a 24-bit linear congruential state.
#pragma once
#include <cstdint>

// The state, 327680 at start; RUN, CLEAR and NEW leave it alone.
extern uint64_t rnd_state;
// The last value produced, for RND(0).
extern double rnd_last;
// Both as at start, for a fresh interpreter.
void reset_random();

// RANDOMIZE n: the state becomes (n mod 65536) * 256 + 80.
void randomize(int64_t seed);
// One step of the generator; the new value in [0, 1).
double rnd_next();
// A negative argument: the sequence that starts from the state |n|.
double rnd_reseed(int64_t n);
