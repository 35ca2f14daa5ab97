// The common NEXT is stepped without the general search for its frame and
// without the general operators. FOR decides once, when the loop starts,
// whether its NEXT may take this path (QuickStep); the steps themselves are
// shared with the general NEXT (loop_step.h).
#pragma once
#include <cstdint>
#include "eval/value.h"
#include "program/token.h"

// How a FOR frame's NEXT may step: in doubles (a real variable against a
// limit exact in doubles), in 64-bit integers (an integer variable and step,
// against an integer limit, or a real one exact in doubles when the variable
// is INTEGER or LONG), or only by the general path.
enum QuickStep : uint8_t { QUICK_NONE, QUICK_REAL, QUICK_INTEGER, QUICK_INTEGER_REAL_LIMIT };
QuickStep quick_step_for(uint8_t variable_type, const Value& step, const Value& limit, bool limit_as_double_valid);

// NEXT in full (for_next.cpp): what stmt_next falls back on.
void next_general(Token*& cursor);
