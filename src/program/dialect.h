// The dialect spoken: this system's own, or the classic PC interpreter's
// for listings written for it. Code that behaves differently reads the flag
// where it resolves a name, tokenizes a line or takes an error path, never
// per character of output or per statement run.
#pragma once
#include <cstdint>

extern bool classic_mode;

// The type of an unsuffixed name before any DEFtype statement.
inline uint8_t default_numeric_type() { return classic_mode ? 4 : 5; }  // SINGLE : DOUBLE

// Switches the dialect: the DEFtype letters start again from the dialect's
// default, and lines are tokenized again under the new rules (not while a
// program runs, whose current line still points at its tokens).
void set_classic_mode(bool on);
