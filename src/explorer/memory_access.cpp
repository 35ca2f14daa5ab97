// PEEK and POKE at 8, 16, 32 and 64 bits. Every byte goes through the
// guarded one-byte access, so a bad address is an error, never a fault.
#include <cstdint>

#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "explorer/classic_memory.h"
#include "explorer/explorer.h"
#include "explorer/landmarks.h"

namespace {

// (address) for the PEEK family.
bool peek_address(Token*& cursor, uint64_t* address) {
    int64_t a;
    if (!expect_open(cursor) || !integer_argument(cursor, &a) || !expect_close(cursor)) return false;
    *address = static_cast<uint64_t>(a);
    return true;
}

// The classic PEEK and POKE after DEF SEG take an offset in the segment.
bool classic_offset(uint64_t address, uint32_t* offset) {
    if (address > 65535) { raise_error("Illegal function call"); return false; }
    *offset = static_cast<uint32_t>(address);
    return true;
}

void peek_bytes(Token*& cursor, Value& out, int n) {
    uint64_t address;
    if (!peek_address(cursor, &address)) return;
    uint32_t offset;
    if (n == 1 && classic_memory_active()) {
        if (classic_offset(address, &offset)) out = make_integer(classic_peek(offset), VT_INTEGER);
        return;
    }
    if (address > UINT64_MAX - (n - 1)) { raise_error("Invalid memory address"); return; }
    uint64_t result = 0;
    for (int i = 0; i < n; i++) {
        uint8_t byte;
        if (!read_memory_byte(address + i, &byte)) { raise_error("Invalid memory address"); return; }
        result |= static_cast<uint64_t>(byte) << (8 * i);
    }
    out = make_integer(static_cast<int64_t>(result));
}

// The address, the comma and the value of every POKE form.
bool poke_arguments(Token*& cursor, uint64_t* address, int64_t* value) {
    cursor++;
    int64_t a = evaluate_integer(cursor);
    if (error_state.error_pending || !expect_comma(cursor)) return false;
    *value = evaluate_integer(cursor);
    if (error_state.error_pending) return false;
    *address = static_cast<uint64_t>(a);
    return true;
}

void poke_bytes(Token*& cursor, int n) {
    uint64_t address;
    int64_t value;
    if (!poke_arguments(cursor, &address, &value)) return;
    if (n < 8 && static_cast<uint64_t>(value) >> (8 * n) != 0) { raise_error("Illegal function call"); return; }
    uint32_t offset;
    if (n == 1 && classic_memory_active()) {
        if (classic_offset(address, &offset)) classic_poke(offset, static_cast<uint8_t>(value));
        return;
    }
    if (address > UINT64_MAX - (n - 1)) { raise_error("Invalid memory address"); return; }
    for (int i = 0; i < n; i++) {
        uint8_t byte = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
        if (!write_memory_byte(address + i, byte)) { raise_error("Invalid memory address"); return; }
    }
}

}  // namespace

void function_peek(Token*& cursor, Value& out) { peek_bytes(cursor, out, 1); }
void function_peek16(Token*& cursor, Value& out) { peek_bytes(cursor, out, 2); }
void function_peek32(Token*& cursor, Value& out) { peek_bytes(cursor, out, 4); }
void function_peek64(Token*& cursor, Value& out) { peek_bytes(cursor, out, 8); }

void stmt_poke(Token*& cursor) { poke_bytes(cursor, 1); }
void stmt_poke16(Token*& cursor) { poke_bytes(cursor, 2); }
void stmt_poke32(Token*& cursor) { poke_bytes(cursor, 4); }
void stmt_poke64(Token*& cursor) { poke_bytes(cursor, 8); }
