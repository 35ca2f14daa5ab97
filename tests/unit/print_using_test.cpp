// The text of PRINT USING numeric fields.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include "console/print_using.h"

namespace {

// The field a format text describes, read the way the format scan reads it.
UsingField field_of(const char* format) {
    UsingField f = {};
    const char* p = format;
    if (*p == '+') { f.leading_plus = true; p++; }
    if (p[0] == '$' && p[1] == '$') { f.dollar = true; f.prefix_width = 1; p += 2; }
    else if (p[0] == '*' && p[1] == '*') { f.star_fill = true; f.prefix_width = 2; p += 2; }
    for (; *p == '#' || *p == ',' || *p == '.'; p++) {
        if (*p == '#') (f.point ? f.digits_after : f.digits_before)++;
        else if (*p == ',') f.comma = true;
        else f.point = true;
    }
    while (*p == '^') { f.exponent = true; p++; }
    if (*p == '+') { f.trailing_sign = true; f.leading_plus = false; }
    if (*p == '-') f.trailing_sign = true;
    return f;
}

std::string text_of(const std::string& format, double x) {
    char out[USING_TEXT_SIZE];
    int n = using_number_text(field_of(format.c_str()), x, out);
    EXPECT_EQ(n, static_cast<int>(std::strlen(out)));
    return std::string(out, n);
}

struct Case {
    std::string format;
    double x;
    std::string expected;
};

void check(const Case* cases, size_t count) {
    for (size_t k = 0; k < count; k++)
        EXPECT_EQ(text_of(cases[k].format, cases[k].x), cases[k].expected)
            << "format '" << cases[k].format << "' value " << cases[k].x;
}

TEST(PrintUsingNumber, FillSignsAndWidth) {
    const Case cases[] = {
        {"###.##", 3.14159, "  3.14"},
        {"###.##", -3.14159, "  -3.14"},  // the sign takes no place in the field
        {"###.##", 12345, "%12345.00"},
        {".##", .5, "%0.50"},             // the integer part always has a digit
        {"##.##", .5, " 0.50"},
        {"###", 0, "  0"},
        {"**###", 12, "***12"},
        {"**#.##", -1.5, "**-1.50"},
        {"$$##", 5, " $5"},
        {"+##", 5, " +5"},
        {"+###", -12, " -12"},
        {"##-", 5, " 5+"},
        {"##-", -5, " 5-"},
        {"##+", -5, " 5-"},
        {"##", 1, " 1"},
    };
    check(cases, std::size(cases));
}

TEST(PrintUsingNumber, CommasAndRounding) {
    const Case cases[] = {
        {"#,###", 1234, "%1,234"},
        {"##,###", 1234, "1,234"},
        {"#########,#", 1234567, " 1,234,567"},
        {"$$#,###.##", 1234.5, "%$1,234.50"},
        {"#.##", 9.999, "%10.00"},         // rounding carries into a new digit
        {"#.####", .0012, "0.0012"},       // fraction with leading zeros
        {"##", 2.5, " 3"},                 // halves round up in magnitude
        {"##", -2.5, " -3"},
    };
    check(cases, std::size(cases));
}

// Every fraction digit comes from the rounded scaled integer, so large whole
// parts keep their exact cents.
TEST(PrintUsingNumber, FractionDigitsOfLargeValues) {
    const Case cases[] = {
        {"#######.##", 1234567.89, "1234567.89"},
        {"#######.##", 9999999.99, "9999999.99"},
        {"#######.##", -7654321.07, "-7654321.07"},
        {"################.##", 12345678901234.56, "  12345678901234.56"},
        {".####################", 1e-5, "%0.00001000000000000000"},
    };
    check(cases, std::size(cases));
}

TEST(PrintUsingNumber, ExponentForm) {
    const Case cases[] = {
        {"##.##^^^^", 5, "5"},
        {"##.##^^^^", 12345.678, "1.23E+04"},
        {"+#^^^^", 5, "+5"},
        {"##.##^^^^", -5, "-5"},
    };
    check(cases, std::size(cases));
}

// Beyond the fixed-point range: '%' and the general number text.
TEST(PrintUsingNumber, OutsideFixedRange) {
    const Case cases[] = {
        {"#.##", 1e17, "%1E+17"},
        {"#.##-", -1e17, "%1E+17-"},
        {"$$#", -1e30, "%$-1E+30"},
        {"#", 9223372036854775807.0, "%9.22337203685478E+18"},
        {"##", NAN, "%NAN"},
    };
    check(cases, std::size(cases));
}

TEST(PrintUsingNumber, BodyIsCutTo79Characters) {
    std::string format = "." + std::string(80, '#');
    // width 81 against a body of 79 ("0." and 77 zeros): two fill spaces
    EXPECT_EQ(text_of(format, 0), "  0." + std::string(77, '0'));
}

}  // namespace
