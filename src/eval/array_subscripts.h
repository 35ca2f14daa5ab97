// Subscripts of an array element, checked one after another as they are
// read, and the element's slot: shared by the token walker and the compiled
// expressions, which must report the same errors at the same points.
#pragma once
#include <cstdint>
#include <cstring>

#include "eval/data_arena.h"
#include "exec/error_state.h"

// Adds subscript number k of an array, given as a value, to the running
// index: converted, then checked against the dimensions and the bounds.
[[gnu::always_inline]] inline bool add_subscript(const Descriptor* array, int k, const Value& subscript,
                                                 int64_t& index) {
    int64_t s = value_to_integer(subscript);
    if (error_state.error_pending) return false;
    int64_t dimensions;
    std::memcpy(&dimensions, array->block, 8);
    if (k >= dimensions) { raise_error("Wrong number of subscripts"); return false; }
    int64_t upper, base = data_arena.option_base;
    std::memcpy(&upper, array->block + 8 + 8 * k, 8);
    if (s < base || s > upper) { raise_error("Subscript out of range"); return false; }
    index = index * (upper - base + 1) + (s - base);
    return true;
}

// The slot at index of an array given count subscripts; null after an error.
[[gnu::always_inline]] inline uint8_t* element_slot(const Descriptor* array, int count, int64_t index) {
    int64_t dimensions;
    std::memcpy(&dimensions, array->block, 8);
    if (count < dimensions) { raise_error("Wrong number of subscripts"); return nullptr; }
    return array->block + 8 + 8 * dimensions + static_cast<uint64_t>(index) * slot_size(array->type);
}
