// The process's own memory, reached without ever faulting: guarded copies,
// the map of its regions and the extent of its executable image.
#pragma once
#include <cstddef>
#include <cstdint>

// Copies n bytes from or to an address of this process; false (and nothing
// or part copied) when any byte is unmapped or lacks the access.
bool platform_read_memory(uint64_t address, void* out, size_t n);
bool platform_write_memory(uint64_t address, const void* in, size_t n);
// The same page by page: the number of bytes copied before the first page
// that cannot be read or written (BSAVE and BLOAD keep what they could).
uint64_t copy_from_own_memory(uint64_t address, void* buffer, uint64_t n);
uint64_t copy_to_own_memory(uint64_t address, const void* buffer, uint64_t n);

enum RegionState : uint8_t { REGION_FREE, REGION_RESERVE, REGION_COMMIT };
enum RegionType : uint8_t { REGION_TYPE_NONE, REGION_IMAGE, REGION_MAPPED, REGION_PRIVATE };

// Page protection in the Windows encoding (0x01 no access, 0x02 read, 0x04
// read-write, 0x10 execute, 0x20 execute-read, 0x40 execute-read-write), so
// the monitor prints the same values everywhere.
struct MemoryRegion {
    uint64_t base;
    uint64_t size;
    RegionState state;
    RegionType type;
    uint32_t protect;
};

// The lowest and highest addresses a program can map.
uint64_t platform_lowest_application_address();
uint64_t platform_highest_application_address();
// The region (or free gap) holding the address; false above the
// application range or when the map cannot be read.
bool platform_query_region(uint64_t address, MemoryRegion* out);
// First byte and end of the running executable's image; false when unknown.
bool platform_image_range(uint64_t* base, uint64_t* end);

// The system's names: "Linux"/"LINUX" and the processor ("x64").
const char* platform_system_name();
const char* platform_system_tag();
const char* platform_architecture();
