// The data arena: descriptor table at LOMEM, arrays growing up from
// LOMEM + 262144, strings growing down from HIMEM. Nothing is reclaimed
// before a reset. The layouts are visible to programs through VARPTR and
// PEEK, so they are kept byte for byte.
#pragma once
#include <cstdint>
#include <cstring>
#include "eval/value.h"
#include "program/token.h"

constexpr int DESCRIPTOR_COUNT = 4096;
constexpr uint64_t DESCRIPTOR_TABLE_BYTES = 4096 * 64;  // 262144

struct StringSlot {
    uint32_t length;
    uint32_t reserved;
    const char* text;
};
static_assert(sizeof(StringSlot) == 16, "StringSlot is 16 bytes");

struct Descriptor {
    char name[40];     // upper-case name with suffix, NUL-terminated
    uint8_t type;      // ValueType
    uint8_t flags;     // bit 0: array
    uint8_t reserved[6];
    union {
        uint8_t slot[16];   // scalar value slot
        uint8_t* block;     // array: its ArrayBlock
    };
};
static_assert(sizeof(Descriptor) == 64, "Descriptor is 64 bytes");

constexpr uint8_t DESCRIPTOR_ARRAY = 1;
// Marks the stand-ins of absent scalars, which live outside the arena.
constexpr uint8_t DESCRIPTOR_ABSENT = 0x80;

struct DataArena {
    uint8_t* lomem;        // start of the arena and of the descriptor table
    uint8_t* himem;        // end of the arena
    uint8_t* free_bottom;  // first byte above the arrays
    uint8_t* free_top;     // lowest byte of the string heap
    uint32_t descriptor_count;
    uint8_t def_type[26];
    int option_base;
    bool arrays_exist;
    uint32_t generation;
    // A token caches a stand-in for a scalar read before it exists; the
    // next scalar creation or DEFtype then starts a new generation.
    bool absence_cached;
};
extern DataArena data_arena;

inline Descriptor* descriptor_table() { return reinterpret_cast<Descriptor*>(data_arena.lomem); }

void data_arena_init(uint8_t* base, uint64_t size);
void reset_data_arena();

ValueType type_of_name(const char* name);
// The bytes of a slot of each type (VT_NONE and anything unknown: 8).
inline uint32_t slot_size(int type) {
    constexpr uint8_t sizes[8] = {8, 2, 4, 8, 4, 8, 16, 8};
    return static_cast<unsigned>(type) < 8 ? sizes[type] : 8;
}
Descriptor* find_variable(const char* name, bool is_array);
Descriptor* create_variable(const char* name, bool is_array);
// The descriptor an earlier lookup cached in the token, while it is of the
// running data generation; else null. For a name read before it was ever
// written this is a stand-in that reads as the zero of the name's type.
inline Descriptor* token_descriptor(const Token* token) {
    return token->cached_generation == data_arena.generation ? token->cached_var : nullptr;
}
// As token_descriptor for a token that is written: never a stand-in.
inline Descriptor* token_target(const Token* token) {
    Descriptor* d = token_descriptor(token);
    return d && !(d->flags & DESCRIPTOR_ABSENT) ? d : nullptr;
}
// Caches in the token that no scalar of its name exists: a stand-in of the
// name's type, which reads as 0 or the empty string.
void cache_absent_scalar(Token* token, ValueType type);
// Called before anything that may change what an absent scalar reads as (a
// scalar's creation, a DEFtype): stand-ins handed out are made stale.
void forget_absent_scalars();
// A scalar through the token's cache, found or created.
Descriptor* scalar_for_token(Token* token);
// A scalar through the token's cache, found but never created (nullptr).
Descriptor* find_scalar_for_token(Token* token);
// The dimensioned array an identifier before '(' names, or null; found once
// per token and data generation, like the scalars.
Descriptor* array_for_token(Token* token);
// A zeroed array of n dimensions with these upper bounds, as DIM makes it.
Descriptor* create_array(const char* name, const int64_t* bounds, int n);

// A slot's value; read on every variable access, so inline.
inline Value load_value(const void* slot, int type) {
    if (type == VT_DOUBLE) {  // the commonest, ahead of the jump table
        double v;
        std::memcpy(&v, slot, 8);
        return make_real(v, VT_DOUBLE);
    }
    switch (type) {
    case VT_INTEGER: { int16_t v; std::memcpy(&v, slot, 2); return make_integer(v, VT_INTEGER); }
    case VT_LONG: { int32_t v; std::memcpy(&v, slot, 4); return make_integer(v, VT_LONG); }
    case VT_INT64: { int64_t v; std::memcpy(&v, slot, 8); return make_integer(v, VT_INT64); }
    case VT_SINGLE: { float v; std::memcpy(&v, slot, 4); return make_real(v, VT_SINGLE); }
    case VT_STRING: {
        StringSlot s;
        std::memcpy(&s, slot, sizeof s);
        return make_string(s.text, s.length);
    }
    default: { double v; std::memcpy(&v, slot, 8); return make_real(v, VT_DOUBLE); }
    }
}
void store_value(void* slot, int type, const Value& value);
// A string value's copy into a string slot, as store_value stores it.
void store_string(void* slot, const Value& value);
// store_value with no error pending, its commonest cases done inline: a
// DOUBLE into a DOUBLE slot, an integer into an integer slot it fits.
inline void store_number(void* slot, int type, const Value& value) {
    if (type == VT_DOUBLE && value.type == VT_DOUBLE) {
        std::memcpy(slot, &value.real_value, 8);
        return;
    }
    if (is_integer_type(value.type)) {
        int64_t x = value.int_value;
        if (type == VT_INT64) { std::memcpy(slot, &x, 8); return; }
        if (type == VT_LONG && x >= INT32_MIN && x <= INT32_MAX) {
            int32_t v = static_cast<int32_t>(x);
            std::memcpy(slot, &v, 4);
            return;
        }
        if (type == VT_INTEGER && x >= INT16_MIN && x <= INT16_MAX) {
            int16_t v = static_cast<int16_t>(x);
            std::memcpy(slot, &v, 2);
            return;
        }
    }
    store_value(slot, type, value);
}
int64_t real_to_integer(double x);
// The conversions of operands: the common case, a value of the wanted kind,
// is answered inline; the rest (rounding, "Type mismatch") out of line.
int64_t value_to_integer_converted(const Value& value);
double value_to_real_converted(const Value& value);
inline int64_t value_to_integer(const Value& value) {
    return is_integer_type(value.type) ? value.int_value : value_to_integer_converted(value);
}
inline double value_to_real(const Value& value) {
    if (is_integer_type(value.type)) return static_cast<double>(value.int_value);
    return is_real_type(value.type) ? value.real_value : value_to_real_converted(value);
}

// Allocation: a pointer move with no bookkeeping.
uint8_t* alloc_block(uint64_t n);
// The bytes between the arrays and the string heap.
inline uint64_t free_data_bytes() {
    if (data_arena.free_top < data_arena.free_bottom) return 0;
    return static_cast<uint64_t>(data_arena.free_top - data_arena.free_bottom);
}
char* alloc_string(uint64_t n);  // raises "Out of string space"
// n bytes of string space that the caller has made sure are free.
inline char* take_string_space(uint64_t n) {
    data_arena.free_top -= n;
    return reinterpret_cast<char*>(data_arena.free_top);
}
// A string slot made to hold a copy of text in fresh heap space, which its
// caller has made sure is there.
inline void store_copy(void* slot, const char* text, uint32_t length) {
    char* p = take_string_space(length);
    if (length) std::memmove(p, text, length);
    StringSlot s{length, 0, p};
    std::memcpy(slot, &s, sizeof s);
}
// A string value copied into fresh heap space (nullptr text on failure).
bool new_string(const char* text, uint64_t length, Value* out);

// The number of elements of an array and the address of the first.
uint64_t array_element_count(const Descriptor* array);
uint8_t* array_elements(const Descriptor* array);
// Slot of an array element; the cursor stands on the '(' after the name.
void* array_element(Descriptor* array, Token*& cursor);
// The assignable reference of INPUT, READ, SWAP, LSET/RSET and MID$.
void* resolve_variable(Token*& cursor, int* type);
