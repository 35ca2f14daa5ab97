// The RND generator's seed.
#include "eval/random.h"

uint64_t rnd_state = 0x50;

void randomize(int64_t seed) {
    rnd_state = ((static_cast<uint64_t>(seed) & 0xFFFF) * 256) | 0x50;
}
