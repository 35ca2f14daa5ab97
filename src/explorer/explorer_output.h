// The machine explorer's number forms and its pager, written straight to
// the console.
#pragma once
#include <cstdint>

void print_hex64(uint64_t value);    // exactly 16 upper-case digits
void print_hex_byte(uint8_t value);  // exactly 2 upper-case digits
void print_decimal(uint64_t value);  // unsigned, no leading zeros
uint32_t decimal_length(uint64_t value);  // the digits print_decimal writes
void print_signed_decimal(int64_t value);
void print_line(const char* text);   // the text and a line break
void new_line();
// A line break unless the cursor stands at the text window's left edge.
void end_open_line();

// The text rows a line of length characters fills at that width (a line
// longer than the width wraps onto the next row).
uint32_t rows_taken(uint64_t length, uint32_t width);

// Pauses with "-- press any key --" every rows - 5 text rows when there are
// more than 8 rows (by default the text window's), so that on a narrow
// screen wrapped lines do not scroll away unseen.
struct ListingPager {
    uint32_t page;   // 0: never pause
    uint32_t width;
    uint32_t lines = 0;
    ListingPager();
    ListingPager(uint32_t rows, uint32_t columns);
    void line_done(uint64_t length);
};

// The length of a row of a hex/ASCII dump: address, 16 bytes, text.
constexpr uint64_t DUMP_ROW_LENGTH = 84;

// Rows of 16 bytes already in memory, each headed by base + its offset,
// blanks past the end, paged through the pager.
void dump_buffer(uint64_t base, const uint8_t* bytes, uint64_t length, ListingPager& pager);
