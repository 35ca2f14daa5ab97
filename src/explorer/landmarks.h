// Landmarks: named addresses of the running interpreter, resolved at the
// moment of the query, and the guarded one-byte memory access everything
// in the explorer goes through.
#pragma once
#include <cstdint>

// The address of a landmark (upper-case name, compared exactly); false
// when the name is unknown or has no address here.
bool resolve_landmark(const char* name, uint64_t* address);

// The monitor's sixteen landmark names in their order (some never resolve).
constexpr int MONITOR_LANDMARK_COUNT = 16;
extern const char* const monitor_landmark_names[MONITOR_LANDMARK_COUNT];

// One byte by address; false instead of a fault for any address that
// cannot be read or written.
bool read_memory_byte(uint64_t address, uint8_t* byte);
bool write_memory_byte(uint64_t address, uint8_t byte);

// The listings of the CORVALE statement and of the monitor.
void list_landmarks();
void list_memory_map();
void show_machine_info();
