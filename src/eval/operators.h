// The operators' type and overflow rules.
#pragma once
#include <cstdint>
#include "eval/value.h"

enum class Relation { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
// Whether a relation holds for a comparison result (-1, 0 or 1).
inline bool relation_holds(Relation relation, int c) {
    switch (relation) {
    case Relation::Equal: return c == 0;
    case Relation::NotEqual: return c != 0;
    case Relation::Less: return c < 0;
    case Relation::LessEqual: return c <= 0;
    case Relation::Greater: return c > 0;
    default: return c >= 0;
    }
}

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
