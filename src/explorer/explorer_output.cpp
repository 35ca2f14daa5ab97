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

uint32_t decimal_length(uint64_t value) {
    uint32_t n = 1;
    while (value >= 10) {
        value /= 10;
        n++;
    }
    return n;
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

uint32_t rows_taken(uint64_t length, uint32_t width) {
    if (length <= width) return 1;
    return static_cast<uint32_t>((length + width - 1) / width);
}

ListingPager::ListingPager()
    : ListingPager(effective_text_area().rows(), effective_text_area().columns()) {}

ListingPager::ListingPager(uint32_t rows, uint32_t columns) : page(rows > 8 ? rows - 5 : 0), width(columns) {}

void ListingPager::line_done(uint64_t length) {
    if (page == 0) return;
    lines += rows_taken(length, width);
    if (lines < page) return;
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
        pager.line_done(DUMP_ROW_LENGTH);
    }
}
