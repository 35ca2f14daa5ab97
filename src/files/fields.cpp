// FIELD binds string variables to slices of a RANDOM channel's record
// buffer; LSET and RSET write into such a variable (or any string) in
// place, so the binding survives them.
#include <cstring>

#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "files/channels.h"
#include "files/file_statements.h"

namespace {

// width AS var$ at offset; false after an error.
bool bind_field(Token*& cursor, FileChannel* c, int64_t offset, int64_t* width) {
    *width = evaluate_integer(cursor);
    if (error_state.error_pending) return false;
    if (*width < 0 || offset + *width > c->record_length) { raise_error("Field overflow"); return false; }
    if (cursor->kind != KW_AS) { raise_error("Expected AS"); return false; }
    cursor++;
    if (cursor->kind != TK_IDENT) { raise_error("Expected variable"); return false; }
    Token* name = cursor++;
    if (type_of_name(name->name) != VT_STRING || cursor->kind == '(') { raise_error("Type mismatch"); return false; }
    Descriptor* d = scalar_for_token(name);
    if (!d) return false;
    if (d->type != VT_STRING) { raise_error("Type mismatch"); return false; }
    StringSlot slot = {static_cast<uint32_t>(*width), 0,
                       reinterpret_cast<const char*>(c->record_buffer + offset)};
    std::memcpy(d->slot, &slot, sizeof slot);
    return true;
}

void set_justified(Token*& cursor, bool right) {
    cursor++;
    int type;
    void* target = resolve_variable(cursor, &type);
    if (error_state.error_pending) return;
    if (type != VT_STRING) { raise_error("Type mismatch"); return; }
    if (cursor->kind != '=') { raise_error("Expected ="); return; }
    cursor++;
    Value source;
    evaluate(cursor, source, 1);
    if (error_state.error_pending) return;
    if (source.type != VT_STRING) { raise_error("Type mismatch"); return; }
    StringSlot slot;
    std::memcpy(&slot, target, sizeof slot);
    uint32_t n = slot.length;
    if (n == 0) return;
    uint32_t m = source.length < n ? source.length : n;
    const char* from = source.text;
    char* to = const_cast<char*>(slot.text);
    if (from < to + n && to < from + m) {  // overlapping: copy the source first
        char* copy = alloc_string(m);
        if (!copy) return;
        std::memcpy(copy, from, m);
        from = copy;
    }
    std::memset(to, ' ', n);
    std::memcpy(to + (right ? n - m : 0), from, m);
}

}  // namespace

void stmt_field(Token*& cursor) {
    cursor++;
    if (cursor->kind == ',') cursor++;
    FileChannel* c = resolve_random_channel(cursor);
    if (!c) return;
    if (cursor->kind == ',') cursor++;
    int64_t offset = 0, width;
    while (bind_field(cursor, c, offset, &width) && cursor->kind == ',') {
        cursor++;
        offset += width;
    }
}

void stmt_lset(Token*& cursor) { set_justified(cursor, false); }
void stmt_rset(Token*& cursor) { set_justified(cursor, true); }
