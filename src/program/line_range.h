// Line ranges of the editing commands: n, n-, n-m and -m, written with
// number literals.
#pragma once
#include <cstdint>
#include "program/token.h"

struct LineRange {
    uint32_t low;
    uint32_t high;
};

// The value of a line-number literal; outside 0 to 4294967294 it raises
// too_large and returns false.
bool range_bound(const Token* t, const char* too_large, uint32_t* out);

// n [- [m]] with the cursor on the literal n; an absent m is 4294967295.
bool read_range_from_number(Token*& cursor, LineRange* range, const char* too_large);

// -m with the cursor on '-': "Expected line number" without the literal.
bool read_range_to_number(Token*& cursor, LineRange* range, const char* too_large);

// The first and one-past-last line indexes whose numbers lie in the range.
void range_indexes(const LineRange& range, uint32_t* first, uint32_t* end);
