// Describing memory regions: the type words of the memory map, and the
// monitor's R and W reports.
#pragma once
#include <cstdint>
#include "platform/process_memory.h"

const char* region_type_name(RegionType type);  // IMAGE, MAPPED, PRIVATE or ?
// The four lines of R; "Address is not mapped in this process." when the
// address cannot be described.
void describe_region(uint64_t address);
// W: the nearest landmark at or below the address, then describe_region.
void describe_location(uint64_t address);
