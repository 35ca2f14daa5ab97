// VARINFO and ARRAYINFO: the scalars and the arrays of the descriptor
// table, in table order, pausing when a screenful has been written.
#include <cstring>

#include "console/console.h"
#include "console/print.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/listings.h"
#include "interp/key_queue.h"

namespace {

// The optional level word: nothing or SIMPLE 0, FULL or COMPLEX 1, or an
// expression worth 0 or 1. Returns -1 when an error was raised.
int info_level(Token*& cursor) {
    if (is_statement_end(cursor)) return 0;
    if (cursor->kind == TK_IDENT) {
        // An identifier is settled here and never evaluated, so VARINFO N is refused even when N
        // holds 1; a numeric level has to start with some other token, such as a literal.
        int level = is_ident(cursor, "FULL") || is_ident(cursor, "COMPLEX") ? 1 : is_ident(cursor, "SIMPLE") ? 0 : -1;
        if (level < 0) { raise_error("Expected SIMPLE or FULL"); return -1; }
        cursor++;
        return level;
    }
    int64_t n = evaluate_integer(cursor);
    // Tested before the range check, so that a failed evaluation keeps its own error instead of
    // raising a second one.
    if (error_state.error_pending) return -1;
    if (n != 0 && n != 1) { raise_error("Illegal function call"); return -1; }
    return static_cast<int>(n);
}

const char* type_name(int type) {
    static const char* const names[] = {"?", "INTEGER", "LONG", "INT64", "SINGLE", "DOUBLE", "STRING"};
    // The type code is the index into names, so the table has to follow the order of the VT_
    // codes; a code outside the range gives "?" instead of reading past the table.
    return type >= VT_INTEGER && type <= VT_STRING ? names[type] : names[0];
}

void put_decimal(int64_t n) {
    char digits[24];
    // The magnitude is taken in unsigned arithmetic because the lowest int64_t has no positive
    // counterpart: negating it as signed would overflow.
    uint64_t m = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    int i = 0;
    // Digits come out lowest first and are written back to front; the test at the end lets 0 still
    // yield one digit. Twenty digits are the most a uint64_t needs, so 24 places suffice.
    do {
        digits[i++] = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m);
    if (n < 0) console_put_char('-');
    while (i) console_put_char(static_cast<uint8_t>(digits[--i]));
}

// "  @0x" and the 16 upper-case hexadecimal digits of an address.
void put_address(const void* address) {
    uint64_t a = reinterpret_cast<uintptr_t>(address);
    console_put_string("  @0x");
    for (int shift = 60; shift >= 0; shift -= 4) console_put_char(static_cast<uint8_t>("0123456789ABCDEF"[(a >> shift) & 15]));
}

// Counts a written line and pauses when the area is full.
struct Pager {
    uint32_t rows = effective_text_area().rows();
    uint32_t lines = 0;
    void line_written() {
        // With 25 rows the pause comes after the 23rd line, leaving room for the prompt. Areas of
        // 3 rows or fewer never pause, which also keeps the unsigned rows - 2 from wrapping.
        if (rows > 3 && ++lines >= rows - 2) {
            pause_for_key();
            lines = 0;
        }
    }
};

void scalar_line(const Descriptor* d, int level) {
    console_put_string(d->name);
    if (level) {
        console_put_string("  ");
        console_put_string(type_name(d->type));
        console_put_string("  = ");
        Value v = load_value(d->slot, d->type);
        if (v.type == VT_STRING) console_put_char('"');
        print_value(v);
        if (v.type == VT_STRING) console_put_char('"');
        put_address(d->slot);
    }
    console_put_char(13);
}

// A view of an array for one listing line: bounds points into the descriptor's block, so it holds
// only while that block stays in place.
struct ArrayShape {
    int64_t dimensions;
    const int64_t* bounds;
    uint64_t count;
    const uint8_t* elements;
};

ArrayShape shape_of(const Descriptor* d) {
    ArrayShape s;
    // The block starts with the 8-byte number of dimensions, followed by one 8-byte upper bound
    // for each.
    std::memcpy(&s.dimensions, d->block, 8);
    s.bounds = reinterpret_cast<const int64_t*>(d->block + 8);
    s.count = array_element_count(d);
    s.elements = array_elements(d);
    return s;
}

void array_sizes(const Descriptor* d, const ArrayShape& s) {
    console_put_string("  elements=");
    put_decimal(static_cast<int64_t>(s.count));
    console_put_string("  bytes=");
    // Numeric elements lie wholly in their slots: 11 DOUBLE elements make 88 bytes. For strings
    // the total is the slots plus the text lengths, then shown split as desc and data.
    if (d->type != VT_STRING) {
        put_decimal(static_cast<int64_t>(s.count * slot_size(d->type)));
        return;
    }
    uint64_t data = 0;
    for (uint64_t i = 0; i < s.count; i++) {
        StringSlot slot;
        std::memcpy(&slot, s.elements + i * sizeof(StringSlot), sizeof slot);
        data += slot.length;
    }
    put_decimal(static_cast<int64_t>(s.count * sizeof(StringSlot) + data));
    console_put_string("  desc=");
    put_decimal(static_cast<int64_t>(s.count * sizeof(StringSlot)));
    console_put_string("  data=");
    put_decimal(static_cast<int64_t>(data));
}

void array_line(const Descriptor* d, int level) {
    ArrayShape s = shape_of(d);
    console_put_string(d->name);
    console_put_char('(');
    for (int64_t i = 0; i < s.dimensions; i++) {
        if (i) console_put_char(',');
        // Only upper bounds are stored per array; the lower one is the current option base, so
        // bounds 10 and 5 with base 0 print as (0 TO 10,0 TO 5).
        put_decimal(data_arena.option_base);
        console_put_string(" TO ");
        put_decimal(s.bounds[i]);
    }
    console_put_char(')');
    if (level) {
        console_put_string("  ");
        console_put_string(type_name(d->type));
        array_sizes(d, s);
        put_address(s.elements);
    }
    console_put_char(13);
}

// Lists the descriptors that are (or are not) arrays; false when none was.
bool list_descriptors(bool arrays, int level) {
    Pager pager;
    bool any = false;
    for (uint32_t i = 0; i < data_arena.descriptor_count; i++) {
        const Descriptor* d = &descriptor_table()[i];
        // The flag test is reduced to a bool first, so that it compares equal to arrays whatever
        // bit the flag occupies.
        if (((d->flags & DESCRIPTOR_ARRAY) != 0) != arrays) continue;
        any = true;
        if (arrays) array_line(d, level);
        else scalar_line(d, level);
        pager.line_written();
    }
    return any;
}

void listing(Token*& cursor, bool arrays) {
    cursor++;
    int level = info_level(cursor);
    // The error is already raised, and nothing has been printed yet.
    if (level < 0) return;
    if (list_descriptors(arrays, level)) return;
    console_put_string(arrays ? "(no arrays)" : "(no scalar variables)");
    console_put_char(13);
}

}  // namespace

void pause_for_key() {
    console_put_string("-- press any key --");
    wait_key_or_break();
    // A fresh row is started only when the cursor is not already at the left edge, which avoids a
    // blank row. Callers reset their own line counts afterwards.
    if (console.cursor_column != effective_text_area().left) console_put_char(13);
}

void stmt_varinfo(Token*& cursor) { listing(cursor, false); }
void stmt_arrayinfo(Token*& cursor) { listing(cursor, true); }
