// What the typed runners share: reading a variable's slot or a literal as
// a number of the program's kind, and storing a result into a slot as the
// general store would, or refusing to.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "eval/operators.h"
#include "eval/typed_expression.h"
#include "eval/value.h"

template <typename T>
[[gnu::always_inline]] inline T slot_as(const uint8_t* slot) {
    T v;
    std::memcpy(&v, slot, sizeof v);
    return v;
}

// A slot of a numeric type as a number of the program's kind, as
// load_value reads it and the operators convert it.
template <typename Number>
[[gnu::always_inline]] inline Number number_at(uint8_t type, const uint8_t* slot) {
    switch (type) {
    case VT_INTEGER: return static_cast<Number>(slot_as<int16_t>(slot));
    case VT_LONG: return static_cast<Number>(slot_as<int32_t>(slot));
    case VT_INT64: return static_cast<Number>(slot_as<int64_t>(slot));
    case VT_SINGLE: return static_cast<Number>(slot_as<float>(slot));
    default: return static_cast<Number>(slot_as<double>(slot));
    }
}

// A variable step's scalar.
template <typename Number>
[[gnu::always_inline]] inline Number slot_number(const TypedStep* s) {
    return number_at<Number>(s->type, s->slot);
}

// An operand read in place (a literal or a variable), as the places of
// the operations read it.
[[gnu::always_inline]] inline int64_t integer_leaf(const TypedStep* s, uint8_t place) {
    return place == INTEGER_CONSTANT ? s->integer : slot_number<int64_t>(s);
}

[[gnu::always_inline]] inline double real_leaf(const TypedStep* s, uint8_t place) {
    if (place == REAL_CONSTANT) return s->real;
    return place == REAL_DOUBLE ? slot_as<double>(s->slot) : slot_number<double>(s);
}

template <typename T>
inline bool store_in_range(uint8_t* slot, int64_t v) {
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
    T narrow = static_cast<T>(v);
    std::memcpy(slot, &narrow, sizeof narrow);
    return true;
}

inline bool store_integer(uint8_t type, uint8_t* slot, int64_t v) {
    switch (type) {
    case VT_INTEGER: return store_in_range<int16_t>(slot, v);
    case VT_LONG: return store_in_range<int32_t>(slot, v);
    default: std::memcpy(slot, &v, 8); return true;
    }
}

inline bool store_finite(uint8_t* slot, double v) {
    if (!std::isfinite(v)) return false;
    std::memcpy(slot, &v, 8);
    return true;
}

// A null slot is an element that was not found.
inline bool store_real(uint8_t* slot, double v) { return slot && store_finite(slot, v); }

// A relation's value, as the general operators give it: -1 or 0.
inline int64_t relation_value(uint8_t relation, int comparison) {
    return relation_holds(static_cast<Relation>(relation), comparison) ? -1 : 0;
}
