// How big the data arena is: half the physical memory at most, leaving a
// reserve of the available commit, tried in descending steps.
#pragma once
#include <cstdint>
#include "platform/platform.h"

// Tries to obtain a region of exactly size bytes; nullptr when it cannot.
using RegionAllocator = void* (*)(uint64_t size);

struct Region {
    void* base;
    uint64_t size;
};

Region allocate_descending(uint64_t wanted, uint64_t step, uint64_t minimum, uint64_t maximum,
                           RegionAllocator allocate);
// The sizing rule on the machine's memory figures; when it finds no room,
// the largest region that can be had from half the physical memory down to
// 16 MB, in 16 MB steps. Base nullptr on failure.
Region size_data_arena(const MemoryFigures& figures, RegionAllocator allocate);
