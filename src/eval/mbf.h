// Numbers packed into record bytes: the 4- and 8-byte MBF floating formats
// (exponent byte last, value 0.1mmm... x 2^(exponent - 128), exponent 0 for
// zero, sign in bit 7 of the byte before the exponent, hidden leading 1,
// little-endian).
#pragma once
#include <cstdint>

// false when the value does not fit ("Overflow").
bool pack_mbf_single(double x, uint8_t out[4]);
bool pack_mbf_double(double x, uint8_t out[8]);
float unpack_mbf_single(const uint8_t in[4]);
double unpack_mbf_double(const uint8_t in[8]);
