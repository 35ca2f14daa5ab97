// The machine explorer's number forms and its pager, written straight to
// the console.
#pragma once
#include <cstdint>

void print_hex64(uint64_t value);    // exactly 16 upper-case digits
void print_hex_byte(uint8_t value);  // exactly 2 upper-case digits
void print_decimal(uint64_t value);  // unsigned, no leading zeros
void print_signed_decimal(int64_t value);
void print_line(const char* text);   // the text and a line break
void new_line();
// A line break unless the cursor stands at the text window's left edge.
void end_open_line();

// Pauses with "-- press any key --" every rows - 5 counted lines when
// there are more than 8 rows (by default the text window's rows).
struct ListingPager {
    uint32_t page;   // 0: never pause
    uint32_t lines = 0;
    ListingPager();
    explicit ListingPager(uint32_t rows);
    void line_done();
};

// Rows of 16 bytes already in memory, each headed by base + its offset,
// blanks past the end, paged through the pager.
void dump_buffer(uint64_t base, const uint8_t* bytes, uint64_t length, ListingPager& pager);
