// The data arena's bounds, its reset, and allocation by pointer moves.
#include "eval/data_arena.h"

#include <cstring>

#include "exec/error_state.h"
#include "program/dialect.h"

DataArena data_arena;

void data_arena_init(uint8_t* base, uint64_t size) {
    data_arena.lomem = base;
    data_arena.himem = base + size;
    data_arena.generation = 0;
    reset_data_arena();
}

void reset_data_arena() {
    data_arena.descriptor_count = 0;
    data_arena.free_bottom = data_arena.lomem + DESCRIPTOR_TABLE_BYTES;
    data_arena.free_top = data_arena.himem;
    std::memset(data_arena.def_type, default_numeric_type(), sizeof data_arena.def_type);
    data_arena.option_base = 0;
    data_arena.arrays_exist = false;
    data_arena.generation++;
    data_arena.absence_cached = false;
}

uint8_t* alloc_block(uint64_t n) {
    if (n > UINT64_MAX - 8) return nullptr;
    uint64_t rounded = (n + 7) & ~static_cast<uint64_t>(7);
    if (data_arena.free_top < data_arena.free_bottom || free_data_bytes() < rounded) return nullptr;
    uint8_t* p = data_arena.free_bottom;
    data_arena.free_bottom += rounded;
    return p;
}

char* alloc_string(uint64_t n) {
    if (free_data_bytes() < n) {
        raise_error("Out of string space");
        return nullptr;
    }
    return take_string_space(n);
}

bool new_string(const char* text, uint64_t length, Value* out) {
    if (length > UINT32_MAX) {
        raise_error("Out of string space");
        return false;
    }
    char* p = alloc_string(length);
    if (!p) return false;
    if (length) std::memmove(p, text, length);
    *out = make_string(p, static_cast<uint32_t>(length));
    return true;
}
