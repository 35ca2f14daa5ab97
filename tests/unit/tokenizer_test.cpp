// The tokenizer: literal typing, words and keywords, and its errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "program/tokenizer.h"
#include "test_support.h"

namespace {

struct Tokenized {
    int count;
    bool error;
    const char* message;
};

Tokenized run(const char* text) {
    prepare_test_interpreter();
    int count = tokenize(text);
    return {count, error_state.error_pending, error_state.error_message};
}

struct LiteralCase {
    const char* text;
    ValueType type;
    double value;
};

TEST(Tokenizer, NumberLiteralTypes) {
    const LiteralCase cases[] = {
        {"32767", VT_INTEGER, 32767},
        {"32768", VT_SINGLE, 32768},
        {"1234567", VT_SINGLE, 1234567},
        {"12345678", VT_DOUBLE, 12345678},
        {"1.5", VT_SINGLE, 1.5},
        {"1.5D0", VT_DOUBLE, 1.5},
        // The value is the digits divided by ten once per place, one
        // rounding at a time: not the correctly rounded 1.23456789.
        {"1.23456789", VT_DOUBLE, 0x1.3c0ca4283de1dp+0},
        {"0.000001", VT_SINGLE, double(float(0x1.0c6f7a0b5ed8ep-20))},
        {"2147483647&", VT_LONG, 2147483647.0},
        {"9223372036854775807&&", VT_INT64, 9223372036854775807.0},
        {"5!", VT_SINGLE, 5},
        {"5#", VT_DOUBLE, 5},
        {"&Hffff", VT_LONG, 65535},
        {"&O777", VT_INTEGER, 511},
        {"&H7FFF", VT_INTEGER, 32767},
        {"&H80000000", VT_INT64, 2147483648.0},
        {"&HFFFFFFFFFFFFFFFF", VT_INTEGER, -1},
        {"1E-400", VT_SINGLE, 0},
        {"0.1", VT_SINGLE, double(float(0.1))},
    };
    for (const LiteralCase& c : cases) {
        Tokenized t = run(c.text);
        ASSERT_FALSE(t.error) << c.text;
        ASSERT_EQ(t.count, 2) << c.text;
        const Token& k = tokenizer_output[0];
        ASSERT_EQ(k.kind, TK_NUMBER) << c.text;
        EXPECT_EQ(k.num_type, c.type) << c.text;
        double v = is_integer_type(k.num_type) ? double(k.int_value) : k.real_value;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(Tokenizer, LiteralErrors) {
    const struct { const char* text; const char* message; } cases[] = {
        {"40000%", "Overflow"},       {"1.5%", "Type mismatch"},
        {"2147483648&", "Overflow"},  {"1E400", "Overflow"},
        {"&H", "Overflow"},           {"&HG", "Overflow"},
        {"&X1", "Syntax Error"},      {"PRINT \"ABC", "Unterminated string"},
        {"END%", "Syntax Error"},     {"A_B", "Syntax Error"},
        {"1.5E2&&", "Type mismatch"},
    };
    for (const auto& c : cases) {
        Tokenized t = run(c.text);
        EXPECT_TRUE(t.error) << c.text;
        EXPECT_STREQ(t.message, c.message) << c.text;
        EXPECT_EQ(tokenizer_output[t.count - 1].kind, TK_END) << c.text;
    }
}

TEST(Tokenizer, ExponentNeedsADigit) {
    Tokenized t = run("1E+");
    ASSERT_FALSE(t.error);
    ASSERT_EQ(t.count, 4);
    EXPECT_EQ(tokenizer_output[0].kind, TK_NUMBER);
    EXPECT_STREQ(tokenizer_output[1].name, "E");
    EXPECT_EQ(tokenizer_output[2].kind, '+');
    t = run("&H1G");
    ASSERT_EQ(t.count, 3);
    EXPECT_EQ(tokenizer_output[0].int_value, 1);
    EXPECT_STREQ(tokenizer_output[1].name, "G");
}

TEST(Tokenizer, WordsKeywordsAndSuffixes) {
    Tokenized t = run("print PRINTX GOTO100 a$ A% a& A&& A! A# input$ ?");
    ASSERT_FALSE(t.error);
    const char* names[] = {nullptr, "PRINTX", "GOTO100", "A$", "A%", "A&", "A&&", "A!", "A#", "INPUT$"};
    EXPECT_EQ(tokenizer_output[0].kind, KW_PRINT);
    for (int i = 1; i < 10; i++) {
        EXPECT_EQ(tokenizer_output[i].kind, TK_IDENT) << i;
        EXPECT_STREQ(tokenizer_output[i].name, names[i]) << i;
    }
    EXPECT_EQ(tokenizer_output[10].kind, KW_PRINT);
    EXPECT_EQ(t.count, 12);
}

TEST(Tokenizer, LongNamesKeepThirtySevenCharacters) {
    std::string word(40, 'B');
    Tokenized t = run((word + "% = 1").c_str());
    ASSERT_FALSE(t.error);
    EXPECT_EQ(std::string(tokenizer_output[0].name), std::string(37, 'B') + "%");
    EXPECT_EQ(tokenizer_output[1].kind, '=');
}

TEST(Tokenizer, RemarksHideTheRest) {
    Tokenized t = run("PRINT 1 ' \"unbalanced");
    ASSERT_FALSE(t.error);
    EXPECT_EQ(t.count, 4);
    EXPECT_EQ(tokenizer_output[2].kind, KW_REM);
    t = run("REM \" & ! anything");
    ASSERT_FALSE(t.error);
    EXPECT_EQ(t.count, 2);
}

TEST(Tokenizer, StringsPointIntoTheLine) {
    const char* line = "LOAD \"name";
    Tokenized t = run(line);
    ASSERT_FALSE(t.error);
    EXPECT_EQ(tokenizer_output[1].str.text, line + 6);
    EXPECT_EQ(tokenizer_output[1].str.length, 4);
    t = run("SAVE \"name");
    EXPECT_STREQ(t.message, "Unterminated string");
}

TEST(Tokenizer, TokenLimit) {
    std::string line;
    for (int i = 0; i < 127; i++) line += "+";
    Tokenized t = run(line.c_str());
    EXPECT_FALSE(t.error);
    EXPECT_EQ(t.count, 128);
    t = run((line + "  ").c_str());
    EXPECT_FALSE(t.error);
    t = run((line + "+").c_str());
    EXPECT_STREQ(t.message, "Too many tokens");
}

TEST(Tokenizer, TokenIntegerTruncatesAndSaturates) {
    Token t{};
    t.kind = TK_NUMBER;
    t.num_type = VT_DOUBLE;
    const struct { double in; int64_t out; } cases[] = {
        {2.9, 2}, {-2.9, -2}, {1e19, INT64_MAX}, {-1e19, INT64_MIN}, {NAN, INT64_MAX},
    };
    for (const auto& c : cases) {
        t.real_value = c.in;
        EXPECT_EQ(token_integer(&t), c.out) << c.in;
    }
}

}  // namespace
