// DIM, ERASE, OPTION BASE and the DEFtype statements.
#include <cstring>

#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/statements.h"
#include "program/dialect.h"
#include "program/tokenizer.h"

namespace {

constexpr int MAX_DIMENSIONS = 4;

// Reads the bounds list after '('; returns the number of dimensions or 0.
int read_bounds(Token*& cursor, int64_t* bounds) {
    int n = 0;
    for (;;) {
        Value v;
        evaluate(cursor, v, 1);
        if (error_state.error_pending) return 0;
        int64_t bound = value_to_integer(v);
        if (error_state.error_pending) return 0;
        if (bound < data_arena.option_base) { raise_error("Illegal dimension"); return 0; }
        if (n == MAX_DIMENSIONS) { raise_error("Too many dimensions"); return 0; }
        bounds[n++] = bound;
        if (cursor->kind == ',') { cursor++; continue; }
        if (cursor->kind != ')') { raise_error("Expected )"); return 0; }
        cursor++;
        return n;
    }
}

void dim_one(Token*& cursor) {
    if (cursor->kind != TK_IDENT) { raise_error("Expected name"); return; }
    Token* name = cursor++;
    if (find_variable(name->name, true)) { raise_error("Duplicate definition"); return; }
    if (cursor->kind != '(') { raise_error("Expected ("); return; }
    cursor++;
    int64_t bounds[MAX_DIMENSIONS];
    int n = read_bounds(cursor, bounds);
    if (error_state.error_pending) return;
    create_array(name->name, bounds, n);
}

// One letter of a DEFtype range: a one-character identifier.
bool deftype_letter(Token*& cursor, char* letter) {
    if (cursor->kind != TK_IDENT || cursor->name[0] == 0 || cursor->name[1] != 0) {
        raise_error("Expected letter");
        return false;
    }
    *letter = cursor->name[0];
    cursor++;
    return true;
}

}  // namespace

Descriptor* create_array(const char* name, const int64_t* bounds, int n) {
    if (n > MAX_DIMENSIONS) { raise_error("Too many dimensions"); return nullptr; }
    if (data_arena.descriptor_count >= DESCRIPTOR_COUNT) { raise_error("Too many variables"); return nullptr; }
    uint64_t header = 8 + 8 * static_cast<uint64_t>(n);
    uint64_t count = 1;
    for (int i = 0; i < n; i++) {
        uint64_t extent = static_cast<uint64_t>(bounds[i] - data_arena.option_base) + 1;
        if (__builtin_mul_overflow(count, extent, &count)) { raise_error("Out of memory"); return nullptr; }
    }
    uint32_t size = slot_size(type_of_name(name));
    uint64_t bytes;
    if (__builtin_mul_overflow(count, size, &bytes) || __builtin_add_overflow(bytes, header, &bytes)) {
        raise_error("Out of memory");
        return nullptr;
    }
    uint8_t* block = alloc_block(bytes);
    if (!block) { raise_error("Out of memory"); return nullptr; }
    Descriptor* d = create_variable(name, true);
    if (!d) return nullptr;
    int64_t dimensions = n;
    std::memcpy(block, &dimensions, 8);
    std::memcpy(block + 8, bounds, 8 * static_cast<size_t>(n));
    std::memset(block + header, 0, bytes - header);
    d->block = block;
    data_arena.arrays_exist = true;
    return d;
}

void stmt_dim(Token*& cursor) {
    cursor++;
    for (;;) {
        dim_one(cursor);
        if (error_state.error_pending) return;
        if (cursor->kind != ',') return;
        cursor++;
    }
}

void stmt_erase(Token*& cursor) {
    cursor++;
    for (;;) {
        if (cursor->kind != TK_IDENT) { raise_error("Expected array"); return; }
        Descriptor* d = find_variable(cursor->name, true);
        if (!d) { raise_error("Illegal function call"); return; }
        cursor++;
        Descriptor* table = descriptor_table();
        uint32_t index = static_cast<uint32_t>(d - table);
        std::memmove(&table[index], &table[index + 1],
                     (data_arena.descriptor_count - index - 1) * sizeof(Descriptor));
        data_arena.descriptor_count--;
        data_arena.generation++;
        if (cursor->kind != ',') break;
        cursor++;
    }
    bool any = false;
    for (uint32_t i = 0; i < data_arena.descriptor_count && !any; i++)
        any = descriptor_table()[i].flags & DESCRIPTOR_ARRAY;
    if (!any) data_arena.arrays_exist = false;
}

void stmt_deftype(Token*& cursor) {
    static const ValueType types[] = {VT_INTEGER, VT_LONG, VT_INT64, VT_SINGLE, VT_DOUBLE, VT_STRING};
    ValueType type = types[cursor->kind - KW_DEFINT];
    cursor++;
    for (;;) {
        char first, last;
        if (!deftype_letter(cursor, &first)) return;
        last = first;
        if (cursor->kind == '-') {
            cursor++;
            if (!deftype_letter(cursor, &last)) return;
        }
        if (first < 'A' || first > 'Z' || last < 'A' || last > 'Z' || first > last) {
            raise_error("Illegal function call");
            return;
        }
        forget_absent_scalars();
        for (char c = first; c <= last; c++) data_arena.def_type[c - 'A'] = type;
        if (cursor->kind != ',') return;
        cursor++;
    }
}

void stmt_option(Token*& cursor) {
    cursor++;
    // OPTION CLASSIC and OPTION CORVALE choose the dialect.
    bool classic = cursor->kind == TK_IDENT && std::strcmp(cursor->name, "CLASSIC") == 0;
    if (classic || cursor->kind == KW_CORVALE) {
        cursor++;
        set_classic_mode(classic);
        return;
    }
    bool base = cursor->kind == KW_BASE || (cursor->kind == TK_IDENT && std::strcmp(cursor->name, "BASE") == 0);
    if (!base || cursor[1].kind != TK_NUMBER) { raise_error("Syntax Error"); return; }
    int64_t n = token_integer(cursor + 1);
    cursor += 2;
    if (n < 0 || n > 1) { raise_error("Illegal function call"); return; }
    if (data_arena.arrays_exist) { raise_error("Duplicate definition"); return; }
    data_arena.option_base = static_cast<int>(n);
}
