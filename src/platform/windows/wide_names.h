// Names in the ANSI code page, as the interpreter holds them, and the
// UTF-16 names the system calls take.
#pragma once
#include <windows.h>

#include <cstddef>

// Converts a NUL-terminated ANSI name into wide (capacity in units); false
// for an empty name or one that does not convert or fit.
bool wide_name(const char* name, wchar_t* wide, int capacity);
// Converts a NUL-terminated wide text into the ANSI code page; false when a
// character has no equivalent there or the result does not fit.
bool ansi_text(const wchar_t* wide, char* text, int capacity);
