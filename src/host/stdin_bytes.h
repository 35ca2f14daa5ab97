// Raw bytes of an input descriptor (standard input in the headless mode),
// the part of the key reader that differs between systems.
#pragma once
#include <cstddef>
#include <cstdint>

// One read of at most n bytes, waiting for the first: the count, 0 at the
// end of the input, -1 on failure.
int64_t input_read(int fd, void* buffer, size_t n);
// True when a read would not wait (bytes or the end are there), after
// waiting at most milliseconds for that.
bool input_ready(int fd, int milliseconds);
