// The state of the RND generator.
#pragma once
#include <cstdint>

extern uint64_t rnd_state;
void randomize(int64_t seed);
