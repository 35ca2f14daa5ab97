// VARPTR and CORVALEADR: the address of a variable's value and of a
// landmark.
#include <cstdint>

#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "exec/error_state.h"
#include "explorer/explorer.h"
#include "explorer/landmarks.h"

namespace {
int64_t address_value(const void* p) { return static_cast<int64_t>(reinterpret_cast<uintptr_t>(p)); }
}

void function_varptr(Token*& cursor, Value& out) {
    if (!expect_open(cursor)) return;
    if (cursor->kind != TK_IDENT) { raise_error("Syntax error"); return; }
    Token* name = cursor++;
    void* slot;
    if (cursor->kind == '(') {
        Descriptor* array = array_for_token(name);
        if (!array) { raise_error("Array not dimensioned"); return; }
        slot = array_element(array, cursor);
    } else {
        Descriptor* d = scalar_for_token(name);
        slot = d ? d->slot : nullptr;
    }
    if (error_state.error_pending || !slot || !expect_close(cursor)) return;
    out = make_integer(address_value(slot));
}

void function_corvaleadr(Token*& cursor, Value& out) {
    Value s;
    if (!string_form(cursor, &s)) return;
    char name[48];
    uint32_t n = s.length < 47 ? s.length : 47;
    for (uint32_t i = 0; i < n; i++) {
        char c = s.text[i];
        name[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    name[n] = 0;
    uint64_t address;
    if (!resolve_landmark(name, &address)) { raise_error("Unknown landmark"); return; }
    out = make_integer(static_cast<int64_t>(address));
}

namespace {

// The slot of a variable or array element of type type at address, or
// null: a scalar's slot in the descriptor table, or an element of an array
// block, at an element's first byte.
const void* slot_at(uintptr_t address, uint8_t type) {
    const Descriptor* table = descriptor_table();
    for (uint32_t i = 0; i < data_arena.descriptor_count; i++) {
        const Descriptor& d = table[i];
        if (d.type != type) continue;
        if (!(d.flags & DESCRIPTOR_ARRAY)) {
            if (reinterpret_cast<uintptr_t>(d.slot) == address) return d.slot;
            continue;
        }
        uintptr_t first = reinterpret_cast<uintptr_t>(array_elements(&d));
        uint64_t size = slot_size(type), count = array_element_count(&d);
        if (address >= first && (address - first) % size == 0 && (address - first) / size < count)
            return reinterpret_cast<const void*>(address);
    }
    return nullptr;
}

}  // namespace

void function_varptr_string(Token*& cursor, Value& out) {
    Token* start = cursor;
    Value address;
    function_varptr(cursor, address);
    if (error_state.error_pending) return;
    // The name was checked by VARPTR: its type is the name's or the array's.
    Token* name = start + 1;
    Descriptor* d = start[2].kind == '(' ? array_for_token(name) : scalar_for_token(name);
    uint8_t bytes[VARPTR_STRING_LENGTH];
    bytes[0] = d ? d->type : 0;
    uint64_t a = static_cast<uint64_t>(address.int_value);
    for (int i = 0; i < 8; i++) bytes[1 + i] = static_cast<uint8_t>(a >> (8 * i));
    string_result(bytes, sizeof bytes, out);
}

bool variable_at_varptr_string(const char* bytes, Value* out) {
    uint8_t type = static_cast<uint8_t>(bytes[0]);
    uint64_t a = 0;
    for (int i = 0; i < 8; i++) a |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[1 + i])) << (8 * i);
    const void* slot = slot_at(static_cast<uintptr_t>(a), type);
    if (!slot) return false;
    *out = load_value(slot, type);
    return true;
}
