// PRINT USING number fields: the field record and its text.
#pragma once
#include <cstdint>

// One numeric field of a USING format, built fresh for each field.
struct UsingField {
    int32_t digits_before;  // '#' before the point
    int32_t digits_after;   // '#' after the point
    bool point;             // contains '.'
    bool comma;             // contains ','
    bool leading_plus;      // begins with '+'
    bool trailing_sign;     // ends with '+' or '-'
    bool dollar;            // begins with "$$" (after an optional '+')
    bool star_fill;         // begins with "**" (after an optional '+')
    bool exponent;          // one or more '^' follow the digits
    int32_t prefix_width;   // 1 for "$$", 2 for "**", else 0
    bool trailing_minus;    // ends with '-'
    int32_t commas;         // ',' characters among the digits
    int32_t carets;         // '^' characters
};

// Longest number body: integer digits, commas, point and fraction digits.
constexpr int USING_BODY_MAX = 79;
// Room for the whole text of one field: '%', fill, '$', signs and body.
constexpr int USING_TEXT_SIZE = 400;

// The exact text a numeric field prints for x, '%' included; writes it into
// out (USING_TEXT_SIZE bytes, NUL-terminated) and returns its length.
int using_number_text(const UsingField& field, double x, char* out);
// The same by the classic dialect's rules (print_using_classic.cpp): a
// trailing minus is a space for a positive number, the sign and the commas
// take places of the field, and an exponent field prints all its digits.
int classic_using_number_text(const UsingField& field, double x, char* out);
// Prints that text to the current output target.
void format_using_number(const UsingField& field, double x);
