// Conversions between numbers and text: the system's own algorithms.
#pragma once
#include <cstdint>
#include "eval/value.h"

// The general number text of a magnitude x >= 0 with n significant digits
// (1 to 16) and the exponent letter. Writes a NUL-terminated text into out
// (at least 32 bytes) and returns its length.
int number_text(double x, int n, char letter, char* out);
// The decimal digits of an integer's magnitude; returns the length.
int integer_text(uint64_t magnitude, char* out);
// A numeric value as PRINT and STR$ write it: sign or space, then digits.
int value_sign_text(const Value& v, char* out);

Value val_function(const char* text, uint32_t length);

struct IntegerText {
    bool ok;
    bool is_integer;
    int64_t value;
};
IntegerText parse_integer_text(const char* text);
bool parse_real_text(const char* text, double* out);
bool store_text(void* slot, int type, const char* text);
