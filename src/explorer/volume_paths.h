// Paths on a volume given by number: the monitor's path arguments and the
// full paths they name.
#pragma once
#include <cstdint>

constexpr int PATH_ARGUMENT_CAPACITY = 512;   // 511 characters
constexpr int VOLUME_PATH_CAPACITY = 1024;    // 1023 characters

// The rest of a command line as a path: blanks skipped; a quoted path up to
// the next quote; otherwise without trailing blanks.
void path_argument(const char* line, char* path);
// The volume's root joined with a path (leading slashes and backslashes
// skipped, backslashes made slashes); false when there is no such volume
// or the result is too long.
bool build_volume_path(uint32_t volume, const char* path, char* out);
