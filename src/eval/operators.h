// The operators' type and overflow rules.
#pragma once
#include <cstdint>
#include "eval/value.h"

enum class Relation { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

void negate_value(Value& v);
Value arithmetic_operator(uint8_t op, const Value& a, const Value& b);  // + - * / \ MOD
Value logical_operator(uint8_t op, const Value& a, const Value& b);     // AND OR XOR EQV IMP
Value relation_operator(Relation relation, const Value& a, const Value& b);
Value power_operator(const Value& base, const Value& exponent);
