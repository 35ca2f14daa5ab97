// The firmware's boot entries as the monitor prints them.
#pragma once
#include <cstddef>
#include <cstdint>

// Prints entry Boot#### from its variable data: the description, then the
// file paths of its device-path list. With os_only, entries whose
// description names no operating system are left out. True when printed.
bool print_boot_entry(uint16_t number, const uint8_t* data, size_t size, bool os_only);
