// The expression evaluator's entry points, for statements and functions
// that read expressions from their tokens.
#pragma once
#include "eval/value.h"
#include "program/token.h"

// Parses one expression whose infix operators have a level >= min_level.
void evaluate(Token*& cursor, Value& out, int min_level = 1);
// The truth of IF and WHILE conditions.
bool evaluate_condition(Token*& cursor);
// Whether a condition's value holds: not zero; a string raises "Type mismatch".
bool condition_holds(const Value& v);
// The sign of a - b; raises "Type mismatch" / "Illegal function call".
int compare_values(const Value& a, const Value& b);
// a + b as the '+' operator computes it (used by NEXT).
Value add_values(const Value& a, const Value& b);
// Evaluates an expression and converts it to an integer.
int64_t evaluate_integer(Token*& cursor);

double exp_kernel(double x);
// The largest argument exp_kernel takes; above it, "Overflow".
constexpr double EXP_LARGEST_ARGUMENT = 709.78;
double log_kernel(double x);
double power_values(double base, double exponent);

