// The operators' type and overflow rules.
#pragma once
#include <cstdint>
#include "eval/value.h"

enum class Relation { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
// Whether a relation holds for a comparison result c (-1, 0 or 1): bit
// c + 1 of the relation's mask, with no branch to mispredict.
inline bool relation_holds(Relation relation, int c) {
    // Bits for less, equal and greater, in the order of Relation.
    constexpr uint8_t holds[] = {0b010, 0b101, 0b001, 0b011, 0b100, 0b110};
    return (holds[static_cast<int>(relation)] >> (c + 1)) & 1;
}

// The order of two numbers of one type: -1, 0 or 1 (0 for a NaN).
template <typename T>
inline int order_of(T x, T y) {
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Whether x \ y and x MOD y have a 64-bit result: y is not 0, and the
// quotient is not the one past the largest integer.
inline bool integer_division_defined(int64_t x, int64_t y) { return y != 0 && !(x == INT64_MIN && y == -1); }

void negate_value(Value& v);
Value arithmetic_operator(uint8_t op, const Value& a, const Value& b);  // + - * / \ MOD
// Two strings joined in fresh heap space, as + joins them.
Value concatenate(const Value& a, const Value& b);
Value logical_operator(uint8_t op, const Value& a, const Value& b);     // AND OR XOR EQV IMP
Value relation_operator(Relation relation, const Value& a, const Value& b);
Value power_operator(const Value& base, const Value& exponent);
// The order of two strings, -1, 0 or 1: byte by byte, then the shorter first.
int compare_texts(const char* a, uint32_t a_length, const char* b, uint32_t b_length);
// b to a whole power n, 1 <= n <= LARGEST_WHOLE_EXPONENT, by square and
// multiply over the bits of n from the least significant: what a power
// with such an exponent computes.
constexpr int64_t LARGEST_WHOLE_EXPONENT = 65536;
double whole_power(double b, uint64_t n);
