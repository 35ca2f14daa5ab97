// READ and RESTORE, and the DATA pointer's walk over the program text.
#pragma once
#include <cstdint>
#include "program/token.h"

// The offset of a DATA line's items in its text, or 0 when it is no DATA
// line (only lines that begin with DATA count).
uint32_t data_offset_of(const char* text);
// Cuts the next DATA item into buffer (NUL-terminated, at most size - 1
// characters kept); false when no item is left.
bool next_data_item(char* buffer, uint32_t size);

void stmt_read(Token*& cursor);
void stmt_restore(Token*& cursor);
