// The firmware's variables in the EFI global namespace, read only.
#pragma once
#include <cstddef>
#include <cstdint>

// Reads a global variable's data (BootOrder, Boot0001 ...) into buffer;
// returns its length, 0 when it cannot be read.
size_t platform_read_efi_global_variable(const char* name, uint8_t* buffer, size_t capacity);
