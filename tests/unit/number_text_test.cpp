// Number text and the text readers. Expected texts and doubles were worked
// out apart from this code: by hand from the digit rules, and the readers'
// step-by-step doubles by a separate calculation (written as hex floats).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/framebuffer.h"
#include "eval/number_text.h"
#include "exec/error_state.h"

namespace {

// raise_error prints on the console, so give it something to draw on.
void fresh_error_state() {
    static bool console_ready = false;
    if (!console_ready) {
        if (!framebuffer.pixels) create_framebuffer(1024, 768);
        console_reset();
        console_ready = true;
    }
    error_state.error_pending = false;
    error_state.error_message = nullptr;
}

std::string text_of(double x, int n, char letter) {
    char out[32];
    int length = number_text(x, n, letter, out);
    EXPECT_EQ(length, int(std::strlen(out)));
    return out;
}

double single(double x) { return double(float(x)); }

struct NumberCase {
    double x;
    int digits;
    const char* expected;
};

TEST(NumberText, SevenDigitsWithLetterE) {
    const NumberCase cases[] = {
        {1234567, 7, "1234567"},
        {12345678, 7, "1.234568E+07"},
        {0.0001, 7, ".0001"},
        {0.00001, 7, "1E-05"},
        {single(1.0 / 3.0), 7, ".3333333"},
        {single(0.1), 7, ".1"},
        {1e10, 7, "1E+10"},
        {9.99999999, 7, "10"},        // rounding carries into a new digit
        {9999999.5, 7, "1E+07"},      // carry pushes the exponent past n - 1
        {10000000, 7, "1E+07"},
        {1000000, 7, "1000000"},      // zeros kept up to the point
        {0.5, 7, ".5"},
        {single(123.456), 7, "123.456"},
        {0.000123, 7, ".000123"},     // i = -4: still the point form
        {2.5e-5, 7, "2.5E-05"},
        {1.5, 1, "2"},
        {0.05, 1, ".05"},
        {99999.5, 5, "1E+05"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(text_of(c.x, c.digits, 'E'), c.expected) << c.x << " with " << c.digits;
}

TEST(NumberText, FifteenAndSixteenDigitsWithLetterD) {
    const NumberCase cases[] = {
        {1.0 / 3.0, 15, ".333333333333333"},
        {100, 15, "100"},
        {9223372036854775808.0, 15, "9.22337203685478D+18"},
        {1e100, 15, "1D+100"},
        {1e-300, 15, "9.99999999999999D-301"},  // drift of 300 multiplications
        {1e-5, 15, "1D-05"},
        {1.7976931348623157e308, 15, "1.79769313486232D+308"},
        {4.9406564584124654e-324, 15, "4.94065645841247D-324"},
        {12345.678, 16, "12345.678"},
        {1e16, 16, "1D+16"},
        {9007199254740992.0, 16, "9007199254740992"},
        {1.0 / 3.0, 16, ".3333333333333333"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(text_of(c.x, c.digits, 'D'), c.expected) << c.x << " with " << c.digits;
}

TEST(NumberText, NanInfinityAndZero) {
    EXPECT_EQ(text_of(0.0, 7, 'E'), "0");
    EXPECT_EQ(text_of(NAN, 7, 'E'), "NAN");
    EXPECT_EQ(text_of(INFINITY, 15, 'D'), "INF");
}

TEST(NumberText, IntegerDigits) {
    const struct { uint64_t magnitude; const char* expected; } cases[] = {
        {0, "0"},
        {7, "7"},
        {1000, "1000"},
        {9223372036854775808ull, "9223372036854775808"},
        {18446744073709551615ull, "18446744073709551615"},
    };
    for (const auto& c : cases) {
        char out[32];
        EXPECT_EQ(integer_text(c.magnitude, out), int(std::strlen(c.expected)));
        EXPECT_STREQ(out, c.expected);
    }
}

TEST(NumberText, SignedValueText) {
    const struct { Value v; const char* expected; } cases[] = {
        {make_integer(5, VT_INTEGER), " 5"},
        {make_integer(0, VT_LONG), " 0"},
        {make_integer(-32768, VT_INTEGER), "-32768"},
        {make_integer(INT64_MIN, VT_INT64), "-9223372036854775808"},
        {make_integer(INT64_MAX, VT_INT64), " 9223372036854775807"},
        {make_real(single(0.1), VT_SINGLE), " .1"},
        {make_real(single(-1.0 / 3.0), VT_SINGLE), "-.3333333"},
        {make_real(-0.0, VT_SINGLE), " 0"},
        {make_real(-0.0, VT_DOUBLE), " 0"},
        {make_real(1.0 / 3.0, VT_DOUBLE), " .333333333333333"},
        {make_real(-12345678.0, VT_DOUBLE), "-12345678"},
        {make_real(-12345678.0, VT_SINGLE), "-1.234568E+07"},
        {make_real(-INFINITY, VT_DOUBLE), "-INF"},
    };
    for (const auto& c : cases) {
        char out[40];
        EXPECT_EQ(value_sign_text(c.v, out), int(std::strlen(c.expected)));
        EXPECT_STREQ(out, c.expected);
    }
}

struct IntegerCase {
    const char* text;
    bool is_integer;
    int64_t value;
};

TEST(ParseIntegerText, IntegersAndNonIntegers) {
    const IntegerCase cases[] = {
        {"", true, 0},
        {" \t ", true, 0},
        {"42", true, 42},
        {" -42 \t", true, -42},
        {"+7", true, 7},
        {"&H10", true, 16},
        {"&h10", true, 16},
        {"&Hff", true, 255},
        {"-&O17", true, -15},
        {"&o777  ", true, 511},
        {"9223372036854775807", true, INT64_MAX},
        {"-9223372036854775808", true, INT64_MIN},
        {"-&H8000000000000000", true, INT64_MIN},
        {"12 34", false, 0},
        {"2.5", false, 0},
        {"12.", false, 0},
        {"1E3", false, 0},
        {"1d3", false, 0},
        {"12AB", false, 0},
        {"&X1", false, 0},
        {"&H", false, 0},
        {"&H1G", false, 0},
        {"&O8", false, 0},
        {"-", false, 0},
        {"--1", false, 0},
        {"+ 5", false, 0},
        {".5", false, 0},
        {"abc", false, 0},
    };
    for (const IntegerCase& c : cases) {
        fresh_error_state();
        IntegerText t = parse_integer_text(c.text);
        EXPECT_TRUE(t.ok) << c.text;
        EXPECT_EQ(t.is_integer, c.is_integer) << c.text;
        if (c.is_integer) {
            EXPECT_EQ(t.value, c.value) << c.text;
        }
        EXPECT_FALSE(error_state.error_pending) << c.text;
    }
}

TEST(ParseIntegerText, RangeOverflowFails) {
    const char* texts[] = {
        "9223372036854775808",
        "-9223372036854775809",
        "&H8000000000000000",
        "-&H8000000000000001",
        "99999999999999999999.5",  // the digits pass the range before the point
    };
    for (const char* text : texts) {
        fresh_error_state();
        IntegerText t = parse_integer_text(text);
        EXPECT_FALSE(t.ok) << text;
        EXPECT_TRUE(error_state.error_pending) << text;
        EXPECT_STREQ(error_state.error_message, "Overflow") << text;
    }
}

struct RealCase {
    const char* text;
    double expected;
};

TEST(ParseRealText, Values) {
    const RealCase cases[] = {
        {"", 0.0},
        {"  \t", 0.0},
        {"1.5", 1.5},
        {" -1.5 \t", -1.5},
        {"+.25", 0.25},
        {"5.", 5.0},
        {"2.5e+3", 2500.0},
        {"1D2", 100.0},
        {"0.3", 0x1.3333333333333p-2},
        {"3.14159", 0x1.921f9f01b866ep+1},
        {"1E-500", 0.0},
        {"1E-99999", 0.0},                         // exponent capped, scale < -400
        {"&HFF", 255.0},
        {"-&o17", -15.0},
        {"&HFFFFFFFFFFFFFFFF", 18446744073709551615.0},
        // One rounding per step of ten, not a correctly rounded conversion.
        {"1.5E-10", 0x1.49da7e361ce4dp-33},
        {"2E-7", 0x1.ad7f29abcaf4ap-23},
        {"1E308", 0x1.1ccf385ebc89fp+1023},
        {"1.7976931348623157E308", 0x1.ffffffffffff9p+1023},
        // 18 significant digits: later integer digits scale, fraction digits drop.
        {"123456789012345678901", 0x1.ac53a7e04bcd9p+66},
        {"1.23456789012345678999", 0x1.3c0ca428c59fap+0},
        {"0.000000000000000000001234", 0x1.74f42022b9fe9p-70},
        {"1E-320", 0x0.00000000007e8p-1022},
    };
    for (const RealCase& c : cases) {
        fresh_error_state();
        double r = -99;
        EXPECT_TRUE(parse_real_text(c.text, &r)) << c.text;
        EXPECT_EQ(r, c.expected) << c.text;
        EXPECT_FALSE(error_state.error_pending) << c.text;
    }
}

TEST(ParseRealText, RejectedWithoutError) {
    const char* texts[] = {
        ".", "-", "+", "E5", "1E", "1E+", "1.2.3", "12 34", "1,5", "&H", "&O9",
        "&H1G", "&X1", "1.5x", "- 1",
    };
    for (const char* text : texts) {
        fresh_error_state();
        double r;
        EXPECT_FALSE(parse_real_text(text, &r)) << text;
        EXPECT_FALSE(error_state.error_pending) << text;
    }
}

TEST(ParseRealText, OverflowFails) {
    const char* texts[] = {
        "1E500",
        "1E309",                 // scale within 400 but the steps reach infinity
        "&H10000000000000000",   // beyond 64 bits
        "0E401",                 // the scale test comes before the value
    };
    for (const char* text : texts) {
        fresh_error_state();
        double r;
        EXPECT_FALSE(parse_real_text(text, &r)) << text;
        EXPECT_STREQ(error_state.error_message, "Overflow") << text;
    }
}

// VAL reads through the tokenizer's literal reader.
TEST(ValFunction, LiteralTypesAndSign) {
    const struct {
        const char* text;
        ValueType type;
        double value;  // integers compared after conversion
    } cases[] = {
        {"   -12", VT_INT64, -12},
        {"1.5", VT_SINGLE, 1.5},
        {"-1.5D0", VT_DOUBLE, -1.5},
        {"32767", VT_INT64, 32767},
        {"40000", VT_SINGLE, 40000},
        {"&HFF", VT_INT64, 255},
        {"+.5", VT_SINGLE, 0.5},
        {"12AB", VT_INT64, 12},
        {"A", VT_DOUBLE, 0},
        {"", VT_DOUBLE, 0},
        {"- 5", VT_DOUBLE, 0},
        {"+-1", VT_DOUBLE, 0},
        {"\t5", VT_DOUBLE, 0},  // only spaces are skipped
        {".", VT_DOUBLE, 0},
        {"1E999", VT_DOUBLE, 0},
        {"&H", VT_DOUBLE, 0},
        {"40000%", VT_DOUBLE, 0},
    };
    for (const auto& c : cases) {
        fresh_error_state();
        Value v = val_function(c.text, uint32_t(std::strlen(c.text)));
        EXPECT_EQ(v.type, c.type) << c.text;
        double got = is_integer_type(v.type) ? double(v.int_value) : v.real_value;
        EXPECT_EQ(got, c.value) << c.text;
        EXPECT_FALSE(error_state.error_pending) << c.text;
    }
}

TEST(ValFunction, LooksAtSixtyThreeBytesAtMost) {
    fresh_error_state();
    std::string text(62, ' ');
    text += "12";
    Value v = val_function(text.data(), uint32_t(text.size()));
    EXPECT_EQ(v.type, VT_INT64);
    EXPECT_EQ(v.int_value, 1);

    const char with_zero[] = {'1', 0, '2'};
    v = val_function(with_zero, 3);
    EXPECT_EQ(v.int_value, 1);
}

// Numeric slots need no data arena, so store_text can be tried on locals.
TEST(StoreText, IntegerSlot) {
    const struct { const char* text; bool ok; int16_t stored; const char* error; } cases[] = {
        {"2.5", true, 3, nullptr},
        {"-2.5", true, -3, nullptr},
        {"&H10", true, 16, nullptr},
        {"", true, 0, nullptr},
        {"40000", false, 99, "Overflow"},
        {"12 34", false, 99, nullptr},
        {"1E500", false, 99, "Overflow"},
    };
    for (const auto& c : cases) {
        fresh_error_state();
        int16_t slot = 99;
        EXPECT_EQ(store_text(&slot, VT_INTEGER, c.text), c.ok) << c.text;
        EXPECT_EQ(slot, c.stored) << c.text;
        if (c.error) {
            EXPECT_STREQ(error_state.error_message, c.error) << c.text;
        } else {
            EXPECT_FALSE(error_state.error_pending) << c.text;
        }
    }
}

TEST(StoreText, RealSlots) {
    fresh_error_state();
    double d = 7;
    EXPECT_FALSE(store_text(&d, VT_DOUBLE, "1E500"));
    EXPECT_STREQ(error_state.error_message, "Overflow");
    EXPECT_EQ(d, 7.0);

    fresh_error_state();
    EXPECT_TRUE(store_text(&d, VT_DOUBLE, "1E-500"));
    EXPECT_EQ(d, 0.0);

    fresh_error_state();
    float f = 0;
    EXPECT_TRUE(store_text(&f, VT_SINGLE, "0.1"));
    EXPECT_EQ(f, 0.1f);

    fresh_error_state();
    int64_t big = 0;
    EXPECT_TRUE(store_text(&big, VT_INT64, "-9223372036854775808"));
    EXPECT_EQ(big, INT64_MIN);
}

}  // namespace
