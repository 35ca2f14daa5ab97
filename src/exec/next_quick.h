// The common NEXT, stepped without the general search and operators.
#pragma once
#include <cstdint>
#include "eval/value.h"
#include "program/token.h"

// How a FOR frame's NEXT may step: in doubles (a real variable against a
// limit exact in doubles), in 64-bit integers (an integer variable, step and
// limit), or only by the general path.
enum QuickStep : uint8_t { QUICK_NONE, QUICK_REAL, QUICK_INTEGER };
QuickStep quick_step_for(uint8_t variable_type, const Value& step, const Value& limit, bool limit_as_double_valid);

// The NEXT of the innermost loop, unnamed or named by the identifier that
// closed it before, while its variable is the one FOR found: steps it and
// loops or ends the loop. False, having changed nothing, in every other
// case, which the general NEXT then handles (errors included).
bool next_innermost(Token*& cursor);
