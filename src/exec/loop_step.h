// Finding the frame a quick NEXT steps, adding a FOR frame's step to its
// variable in place, and comparing the sum with the limit: the one
// implementation that the quick NEXT, the NEXT record and the general NEXT
// share. Each adder writes the variable's slot only when the
// sum fits its type; otherwise it changes nothing and says so, and the
// caller reports the overflow (or hands the step to the operator path).
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "eval/data_arena.h"
#include "exec/next_quick.h"
#include "exec/run_state.h"
#include "program/token_notes.h"

// Whether a stepped value has passed the limit, for a step of this sign:
// the loop is then done.
template <typename T>
inline bool past_limit(int step_sign, T value, T limit) {
    return step_sign < 0 ? value < limit : value > limit;
}

// The same, given the comparison (-1, 0 or 1) of the value with the limit.
inline bool loop_finished(int step_sign, int comparison) {
    return step_sign < 0 ? comparison < 0 : comparison > 0;
}

// Adds the step to a SINGLE or DOUBLE variable in doubles, a SINGLE sum
// rounded back to single precision. False when the sum is not finite.
inline bool add_real_step(uint8_t* slot, uint8_t type, double step, double* sum) {
    if (type == VT_DOUBLE) {
        double v;
        std::memcpy(&v, slot, 8);
        v += step;
        if (!std::isfinite(v)) return false;
        std::memcpy(slot, &v, 8);
        *sum = v;
        return true;
    }
    float v;
    std::memcpy(&v, slot, 4);
    v = static_cast<float>(static_cast<double>(v) + step);
    if (!std::isfinite(v)) return false;
    std::memcpy(slot, &v, 4);
    *sum = static_cast<double>(v);
    return true;
}

template <typename T>
inline bool add_integer_step_as(uint8_t* slot, int64_t step, int64_t* sum) {
    T v;
    std::memcpy(&v, slot, sizeof v);
    int64_t s;
    if (__builtin_add_overflow(static_cast<int64_t>(v), step, &s)) return false;
    if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max()) return false;
    v = static_cast<T>(s);
    std::memcpy(slot, &v, sizeof v);
    *sum = s;
    return true;
}

// Adds an integer step to an INTEGER, LONG or INT64 variable in 64 bits.
// False when the sum leaves the variable's range.
inline bool add_integer_step(uint8_t* slot, uint8_t type, int64_t step, int64_t* sum) {
    if (type == VT_INTEGER) return add_integer_step_as<int16_t>(slot, step, sum);
    if (type == VT_LONG) return add_integer_step_as<int32_t>(slot, step, sum);
    return add_integer_step_as<int64_t>(slot, step, sum);
}

// What an integer sum is held against: the limit in 64 bits, or in doubles
// when the limit is real (how is QUICK_INTEGER_REAL_LIMIT). Read from the
// frame before the variable's slot is written, since for all the compiler
// knows the slot's bytes may be the frame's.
struct IntegerLimit {
    int step_sign;
    bool real;
    int64_t limit;
    double real_limit;
};
inline IntegerLimit integer_limit(const ForFrame& f, uint8_t how) {
    return {f.step_sign, how == QUICK_INTEGER_REAL_LIMIT, f.limit.int_value, f.limit_as_double};
}
inline bool past_limit(const IntegerLimit& l, int64_t sum) {
    return l.real ? past_limit(l.step_sign, static_cast<double>(sum), l.real_limit)
                  : past_limit(l.step_sign, sum, l.limit);
}

// The innermost frame when the NEXT at cursor closes it: unnamed, or named
// by the identifier that closed it before, while its variable is the one FOR
// found and steps in place. *after is then the token after the NEXT.
inline ForFrame* innermost_frame(Token* cursor, Token** after) {
    int depth = for_stack.depth;
    if (depth == 0) return nullptr;
    ForFrame* f = &for_stack.frames[depth - 1];
    Token* next = cursor + 1;
    if (next->kind == TK_IDENT) {
        if (f->next_token != next || f->next_epoch != token_cache_epoch()) return nullptr;
        next++;
    }
    Descriptor* var = f->variable;
    if (f->quick == QUICK_NONE || f->generation != data_arena.generation || !var || var->type != f->variable_type)
        return nullptr;
    *after = next;
    return f;
}

// Steps the frame's variable; false, having changed nothing, when the sum
// would overflow.
inline bool step_frame(const ForFrame& f, bool* beyond) {
    Descriptor* var = f.variable;
    if (f.quick == QUICK_REAL) {
        int sign = f.step_sign;
        double limit = f.limit_as_double, sum;
        if (!add_real_step(var->slot, var->type, f.step_as_double, &sum)) return false;
        *beyond = past_limit(sign, sum, limit);
        return true;
    }
    IntegerLimit limit = integer_limit(f, f.quick);
    int64_t sum;
    if (!add_integer_step(var->slot, var->type, f.step.int_value, &sum)) return false;
    *beyond = past_limit(limit, sum);
    return true;
}

