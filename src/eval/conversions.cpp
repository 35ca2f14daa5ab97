// Loading and storing slots, and the one rule of real-to-integer conversion.
#include <cmath>
#include <cstring>

#include "eval/data_arena.h"
#include "exec/error_state.h"

// Halves go away from zero: 2.5 gives 3, -2.5 gives -3.
int64_t real_to_integer(double x) {
    // Below 2^62 in magnitude the truncation and the fraction are exact in
    // plain conversions, with no library call.
    if (x > -0x1p62 && x < 0x1p62) {
        int64_t i = static_cast<int64_t>(x);
        double fraction = x - static_cast<double>(i);
        return fraction >= 0.5 ? i + 1 : (fraction <= -0.5 ? i - 1 : i);
    }
    if (std::isnan(x) || x >= 9223372036854775808.0 || x < -9223372036854775808.0) {
        raise_error("Overflow");
        return 0;
    }
    double t = std::trunc(x);
    int64_t i = static_cast<int64_t>(t);
    double fraction = x - t;
    if (fraction >= 0.5) {
        if (i == INT64_MAX) { raise_error("Overflow"); return 0; }
        return i + 1;
    }
    if (fraction <= -0.5) {
        if (i == INT64_MIN) { raise_error("Overflow"); return 0; }
        return i - 1;
    }
    return i;
}

int64_t value_to_integer_converted(const Value& value) {
    if (is_integer_type(value.type)) return value.int_value;
    if (is_real_type(value.type)) return real_to_integer(value.real_value);
    raise_error("Type mismatch");
    return 0;
}

double value_to_real_converted(const Value& value) {
    if (is_integer_type(value.type)) return static_cast<double>(value.int_value);
    if (is_real_type(value.type)) return value.real_value;
    raise_error("Type mismatch");
    return 0.0;
}

void store_string(void* slot, const Value& value) {
    if (value.type != VT_STRING) { raise_error("Type mismatch"); return; }
    if (free_data_bytes() < value.length) { raise_error("Out of string space"); return; }
    store_copy(slot, value.text, value.length);
}

void store_value(void* slot, int type, const Value& value) {
    if (error_state.error_pending) return;
    if (type == VT_STRING) { store_string(slot, value); return; }
    if (!is_numeric_type(value.type)) { raise_error("Type mismatch"); return; }
    switch (type) {
    case VT_INTEGER: {
        int64_t v = value_to_integer(value);
        if (error_state.error_pending) return;
        if (v < -32768 || v > 32767) { raise_error("Overflow"); return; }
        int16_t s = static_cast<int16_t>(v);
        std::memcpy(slot, &s, 2);
        return;
    }
    case VT_LONG: {
        int64_t v = value_to_integer(value);
        if (error_state.error_pending) return;
        if (v < -2147483648LL || v > 2147483647LL) { raise_error("Overflow"); return; }
        int32_t s = static_cast<int32_t>(v);
        std::memcpy(slot, &s, 4);
        return;
    }
    case VT_INT64: {
        int64_t v = value_to_integer(value);
        if (error_state.error_pending) return;
        std::memcpy(slot, &v, 8);
        return;
    }
    case VT_SINGLE: {
        float f = static_cast<float>(value_to_real(value));
        std::memcpy(slot, &f, 4);
        return;
    }
    default: {
        double d = value_to_real(value);
        std::memcpy(slot, &d, 8);
        return;
    }
    }
}
