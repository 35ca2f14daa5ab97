// Small integer handles for system handles, for the platform calls whose
// callers hold an int.
#pragma once
#include <windows.h>

#include <cstdint>

// The handle's number, or -1 when the table is full (the handle is then
// closed). extra is kept with it (a disk's sector size).
int handle_table_add(HANDLE handle, uint32_t extra);
// INVALID_HANDLE_VALUE for a number that holds nothing.
HANDLE handle_table_get(int number, uint32_t* extra);
// Closes the handle and frees its number.
void handle_table_close(int number);
