// The tagged value every expression produces, and the numeric type tags.
#pragma once
#include <cstdint>

enum ValueType : uint8_t {
    VT_NONE = 0,
    VT_INTEGER = 1,  // %   16-bit slot
    VT_LONG = 2,     // &   32-bit slot
    VT_INT64 = 3,    // &&  64-bit slot
    VT_SINGLE = 4,   // !   IEEE single slot, carried as a double
    VT_DOUBLE = 5,   // #   IEEE double slot
    VT_STRING = 6,   // $   16-byte StringSlot
};

// A STRING value does not own its text: it may point into the string heap,
// into a variable, into a token's line text or into a file record buffer.
struct Value {
    ValueType type;
    uint32_t length;  // STRING only
    union {
        int64_t int_value;
        double real_value;
        const char* text;
    };
};

inline bool is_numeric_type(int t) { return t >= VT_INTEGER && t <= VT_DOUBLE; }
inline bool is_integer_type(int t) { return t >= VT_INTEGER && t <= VT_INT64; }
inline bool is_real_type(int t) { return t == VT_SINGLE || t == VT_DOUBLE; }
// Whether a number holds as a condition: it is not zero.
inline bool number_holds(const Value& v) { return is_integer_type(v.type) ? v.int_value != 0 : !(v.real_value == 0.0); }

inline Value make_integer(int64_t v, ValueType t = VT_INT64) {
    Value r; r.type = t; r.length = 0; r.int_value = v; return r;
}
inline Value make_real(double v, ValueType t = VT_DOUBLE) {
    Value r; r.type = t; r.length = 0; r.real_value = v; return r;
}
inline Value make_string(const char* text, uint32_t length) {
    Value r; r.type = VT_STRING; r.length = length; r.text = text; return r;
}
