#include "explorer/explorer_output.h"

#include "console/console.h"
#include "eval/number_text.h"
#include "exec/listings.h"

namespace {
const char HEX_DIGITS[] = "0123456789ABCDEF";
}

void print_hex64(uint64_t value) {
    for (int shift = 60; shift >= 0; shift -= 4) console_put_char(static_cast<uint8_t>(HEX_DIGITS[(value >> shift) & 15]));
}

void print_hex_byte(uint8_t value) {
    console_put_char(static_cast<uint8_t>(HEX_DIGITS[value >> 4]));
    console_put_char(static_cast<uint8_t>(HEX_DIGITS[value & 15]));
}

void print_decimal(uint64_t value) {
    char digits[32];
    integer_text(value, digits);
    console_put_string(digits);
}

void print_signed_decimal(int64_t value) {
    if (value < 0) console_put_char('-');
    print_decimal(value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
}

void print_line(const char* text) {
    console_put_string(text);
    console_put_char(13);
}

void new_line() { console_put_char(13); }

void end_open_line() {
    if (console.cursor_column != effective_text_area().left) console_put_char(13);
}

ListingPager::ListingPager() : ListingPager(effective_text_area().rows()) {}

ListingPager::ListingPager(uint32_t rows) : page(rows > 8 ? rows - 5 : 0) {}

void ListingPager::line_done() {
    if (page == 0 || ++lines < page) return;
    pause_for_key();
    lines = 0;
}

void dump_buffer(uint64_t base, const uint8_t* bytes, uint64_t length, ListingPager& pager) {
    for (uint64_t offset = 0; offset < length; offset += 16) {
        uint64_t count = length - offset < 16 ? length - offset : 16;
        print_hex64(base + offset);
        console_put_string("  ");
        for (uint64_t i = 0; i < 16; i++) {
            if (i < count) print_hex_byte(bytes[offset + i]);
            else console_put_string("  ");
            console_put_char(' ');
            if (i == 7) console_put_char(' ');
        }
        console_put_char(' ');
        for (uint64_t i = 0; i < count; i++) {
            uint8_t b = bytes[offset + i];
            console_put_char(b >= 32 && b <= 126 ? b : '.');
        }
        new_line();
        pager.line_done();
    }
}
