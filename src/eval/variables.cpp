// The descriptor table: finding and creating variables, array elements and
// assignable references.
#include <cstring>

#include "eval/array_subscripts.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "program/dialect.h"
#include "program/token.h"

ValueType type_of_name(const char* name) {
    size_t n = std::strlen(name);
    if (n == 0) return VT_DOUBLE;
    switch (name[n - 1]) {
    case '%': return VT_INTEGER;
    case '$': return VT_STRING;
    case '!': return VT_SINGLE;
    case '#': return VT_DOUBLE;
    case '&': return (n >= 2 && name[n - 2] == '&') ? VT_INT64 : VT_LONG;
    default: break;
    }
    if (name[0] >= 'A' && name[0] <= 'Z') return static_cast<ValueType>(data_arena.def_type[name[0] - 'A']);
    return VT_DOUBLE;
}

Descriptor* find_variable(const char* name, bool is_array) {
    Descriptor* table = descriptor_table();
    uint8_t flag = is_array ? DESCRIPTOR_ARRAY : 0;
    for (uint32_t i = 0; i < data_arena.descriptor_count; i++) {
        Descriptor* d = &table[i];
        if ((d->flags & DESCRIPTOR_ARRAY) == flag && std::strncmp(d->name, name, 40) == 0) return d;
    }
    return nullptr;
}

Descriptor* create_variable(const char* name, bool is_array) {
    if (data_arena.descriptor_count >= DESCRIPTOR_COUNT) {
        raise_error("Too many variables");
        return nullptr;
    }
    if (!is_array) forget_absent_scalars();
    Descriptor* d = &descriptor_table()[data_arena.descriptor_count++];
    std::memset(d->name, 0, sizeof d->name);
    std::strncpy(d->name, name, 39);
    d->type = type_of_name(name);
    d->flags = is_array ? DESCRIPTOR_ARRAY : 0;
    std::memset(d->reserved, 0, sizeof d->reserved);
    std::memset(d->slot, 0, 8);
    if (d->type == VT_STRING) std::memset(d->slot, 0, 16);
    return d;
}

namespace {

// One stand-in per type, its slot all zeros.
Descriptor absent_scalars[8];

// The variable through the token's cache, or found by name and then kept
// there for the data generation.
Descriptor* cached_variable(Token* token, bool is_array) {
    if (Descriptor* d = token_target(token)) return d;
    Descriptor* d = find_variable(token->name, is_array);
    if (d) {
        token->cached_var = d;
        token->cached_generation = data_arena.generation;
    }
    return d;
}

}  // namespace

void cache_absent_scalar(Token* token, ValueType type) {
    Descriptor* d = &absent_scalars[type & 7];
    d->type = type;
    d->flags = DESCRIPTOR_ABSENT;
    token->cached_var = d;
    token->cached_generation = data_arena.generation;
    data_arena.absence_cached = true;
}

void forget_absent_scalars() {
    if (!data_arena.absence_cached) return;
    data_arena.absence_cached = false;
    data_arena.generation++;
}

Descriptor* find_scalar_for_token(Token* token) { return cached_variable(token, false); }

Descriptor* scalar_for_token(Token* token) {
    Descriptor* d = find_scalar_for_token(token);
    if (d) return d;
    d = create_variable(token->name, false);
    if (!d) return nullptr;
    token->cached_var = d;
    token->cached_generation = data_arena.generation;
    return d;
}

namespace {

// The subscripts written after an array name: the commas at the first
// level of the parentheses that follow it.
int subscript_count(const Token* open) {
    int count = 1, depth = 0;
    for (const Token* t = open; t->kind != TK_END; t++) {
        if (t->kind == '(') depth++;
        else if (t->kind == ')' && --depth == 0) break;
        else if (t->kind == ',' && depth == 1) count++;
    }
    return count;
}

// The classic dialect's array used before DIM: bound 10 in each dimension
// its first use writes.
Descriptor* dimension_by_default(Token* token) {
    int64_t bounds[] = {10, 10, 10, 10};
    int count = subscript_count(token + 1);
    Descriptor* d = create_array(token->name, bounds, count);
    if (d) {
        token->cached_var = d;
        token->cached_generation = data_arena.generation;
    }
    return d;
}

}  // namespace

Descriptor* array_for_token(Token* token) {
    Descriptor* d = cached_variable(token, true);
    if (d || !classic_mode) return d;
    return dimension_by_default(token);
}

uint64_t array_element_count(const Descriptor* array) {
    int64_t dimensions;
    std::memcpy(&dimensions, array->block, 8);
    uint64_t count = 1;
    for (int64_t i = 0; i < dimensions; i++) {
        int64_t upper;
        std::memcpy(&upper, array->block + 8 + 8 * i, 8);
        count *= static_cast<uint64_t>(upper - data_arena.option_base + 1);
    }
    return count;
}

uint8_t* array_elements(const Descriptor* array) {
    int64_t dimensions;
    std::memcpy(&dimensions, array->block, 8);
    return array->block + 8 + 8 * dimensions;
}

void* array_element(Descriptor* array, Token*& cursor) {
    if (cursor->kind != '(') { raise_error("Expected ("); return nullptr; }
    cursor++;
    int64_t index = 0;
    int count = 0;
    for (;;) {
        Value v;
        evaluate(cursor, v, 1);
        if (error_state.error_pending || !add_subscript(array, count, v, index)) return nullptr;
        count++;
        if (cursor->kind == ',') { cursor++; continue; }
        if (cursor->kind != ')') { raise_error("Expected )"); return nullptr; }
        cursor++;
        return element_slot(array, count, index);
    }
}

void* resolve_variable(Token*& cursor, int* type) {
    if (cursor->kind != TK_IDENT) { raise_error("Expected variable"); return nullptr; }
    Token* name = cursor++;
    if (cursor->kind == '(') {
        Descriptor* array = array_for_token(name);
        if (!array) { raise_error("Array not dimensioned"); return nullptr; }
        *type = array->type;
        return array_element(array, cursor);
    }
    Descriptor* d = scalar_for_token(name);
    if (!d) return nullptr;
    *type = d->type;
    return d->slot;
}
