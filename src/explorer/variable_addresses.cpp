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
