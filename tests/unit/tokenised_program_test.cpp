// Classic tokenised programs read back as text: lines built byte by byte
// as the classic interpreter saved them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "eval/mbf.h"
#include "files/tokenised_program.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::pair<uint32_t, std::string>>;

constexpr uint16_t LOAD_ADDRESS = 0x126E;

// The bytes after a file's first byte: links as the lines lay in memory
// from LOAD_ADDRESS, numbers, tokens, a 0 each, and the final 0 link.
Bytes program_of(const std::vector<std::pair<uint16_t, Bytes>>& lines) {
    Bytes out;
    for (const auto& [number, tokens] : lines) {
        size_t next = out.size() + 4 + tokens.size() + 1;
        uint16_t link = static_cast<uint16_t>(LOAD_ADDRESS + next);
        out.insert(out.end(), {static_cast<uint8_t>(link), static_cast<uint8_t>(link >> 8),
                               static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8)});
        out.insert(out.end(), tokens.begin(), tokens.end());
        out.push_back(0);
    }
    out.insert(out.end(), {0, 0});
    return out;
}

Bytes text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool collect(void* context, uint32_t number, const char* line) {
    static_cast<Lines*>(context)->push_back({number, line});
    return true;
}

Lines detokenise(const Bytes& bytes) {
    Lines lines;
    EXPECT_TRUE(detokenise_program(bytes.data(), bytes.size(), collect, &lines));
    return lines;
}

std::string one_line(const Bytes& tokens) {
    Lines lines = detokenise(program_of({{10, tokens}}));
    return lines.size() == 1 ? lines[0].second : "(no line)";
}

struct LineCase {
    Bytes tokens;
    const char* text;
};

TEST(TokenisedProgram, NumbersAndSpecialForms) {
    const LineCase cases[] = {
        {text("A=") + Bytes{0x11}, "A=0"},
        {text("A=") + Bytes{0x1B}, "A=10"},
        {text("A=") + Bytes{0x0F, 200}, "A=200"},
        {text("A=") + Bytes{0x1C, 0x39, 0x30}, "A=12345"},
        {text("A=") + Bytes{0x1C, 0x00, 0x80}, "A=-32768"},
        {text("A=") + Bytes{0x0C, 0xFF, 0xFF}, "A=&HFFFF"},
        {text("A=") + Bytes{0x0B, 0xFF, 0x01}, "A=&O777"},
        {text("A=") + Bytes{0x1D, 0x00, 0x00, 0x40, 0x81}, "A=1.5"},          // MBF single 1.5
        {text("A=") + Bytes{0x1D, 0x00, 0x00, 0x48, 0x87}, "A=100!"},         // a single that looks whole
        {text("A=") + Bytes{0x1D, 0x00, 0x00, 0x80, 0x81}, "A=-1!"},
        {text("A=") + Bytes{0x1D, 0xCD, 0xCC, 0x4C, 0x7D}, "A=.1"},           // single 0.1
        {text("A=") + Bytes{0x1F, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x4C, 0x7D}, "A=.1#"},  // double 0.1
        {Bytes{0x89, 0x20, 0x0E, 0x64, 0x00}, "GOTO 100"},
        {Bytes{0x89, 0x0E, 0x64, 0x00}, "GOTO 100"},                          // crunched: a space keeps them apart
        {Bytes{0x82, 'I', 0xE7, 0x12, 0xCC, 0x1B}, "FOR I=1 TO 10"},
        {Bytes{0x8B, 'X', 0xCD, 0x0E, 0x14, 0x00, ':', 0xA1, 0x0E, 0x1E, 0x00}, "IF X THEN 20 ELSE 30"},
        {Bytes{0x91, ' ', 'A', ' ', ':', 0x8F, 0xD9, ' ', 'n', 'o', 't', 'e', ' ', 0x91}, "PRINT A ' note \x91"},
        {Bytes{0x8F, ' ', 'G', 'O', 0x89}, "REM GO\x89"},                     // a remark keeps its bytes
        {Bytes{0x84, ' ', '1', ',', '"', 'A', ':', '"', ':', 0x91}, "DATA 1,\"A:\":PRINT"},
        {Bytes{0x91, ' ', '"', 0x89, '"'}, "PRINT \"\x89\""},                 // so does a string
        {Bytes{0xD1, 'A', '(', 0x12, ')'}, "FNA(1)"},
        {Bytes{0xFF, 0x81, '(', 'A', '$', ',', 0x13, ')'}, "LEFT$(A$,2)"},
        {Bytes{0xFE, 0x83}, "SYSTEM"},
        {Bytes{0xFE, 0x9F, ' ', 0x12, ',', 0x13}, "PALETTE 1,2"},
        {Bytes{0xFD, 0x84, '(', 'X', ')'}, "MKI$(X)"},
        {Bytes{0xC9, ' ', 0xDD}, "KEY OFF"},
        {Bytes{0xB1, 0xE9, ' ', 'A', 0xE6, 0x12}, "WHILE A>1"},  // WHILE's hidden '+'
        {Bytes{0xB1, ' ', 'A'}, "WHILE A"},
        {Bytes{'A', 0xE6, 0x12, 0xEE, 'B', 0xE8, 0x13}, "A>1 AND B<2"},
    };
    for (const LineCase& c : cases) EXPECT_EQ(one_line(c.tokens), c.text);
}

// Reals beyond the digits of fixed notation take an exponent of their type.
TEST(TokenisedProgram, LargeAndSmallRealsTakeExponents) {
    uint8_t single[4], dbl[8];
    ASSERT_TRUE(pack_mbf_single(1.5e10, single));
    ASSERT_TRUE(pack_mbf_double(2.5e-20, dbl));
    EXPECT_EQ(one_line(text("A=") + Bytes{0x1D} + Bytes(single, single + 4)), "A=1.5E+10");
    EXPECT_EQ(one_line(text("A=") + Bytes{0x1F} + Bytes(dbl, dbl + 8)), "A=2.5D-20");
}

// Every one-byte keyword, each alone on a line.
TEST(TokenisedProgram, EveryKeywordByte) {
    const char* const names[] = {
        "END", "FOR", "NEXT", "DATA", "INPUT", "DIM", "READ", "LET", "GOTO", "RUN", "IF", "RESTORE", "GOSUB",
        "RETURN", "REM", "STOP", "PRINT", "CLEAR", "LIST", "NEW", "ON", "WAIT", "DEF", "POKE", "CONT", "", "",
        "OUT", "LPRINT", "LLIST", "", "WIDTH", "ELSE", "TRON", "TROFF", "SWAP", "ERASE", "EDIT", "ERROR",
        "RESUME", "DELETE", "AUTO", "RENUM", "DEFSTR", "DEFINT", "DEFSNG", "DEFDBL", "LINE", "WHILE", "WEND",
        "CALL", "", "", "", "WRITE", "OPTION", "RANDOMIZE", "OPEN", "CLOSE", "LOAD", "MERGE", "SAVE", "COLOR",
        "CLS", "MOTOR", "BSAVE", "BLOAD", "SOUND", "BEEP", "PSET", "PRESET", "SCREEN", "KEY", "LOCATE", "",
        "TO", "THEN", "TAB(", "STEP", "USR", "FN", "SPC(", "NOT", "ERL", "ERR", "STRING$", "USING", "INSTR",
        "'", "VARPTR", "CSRLIN", "POINT", "OFF", "INKEY$", "", "", "", "", "", "", "", ">", "=", "<", "+",
        "-", "*", "/", "^", "AND", "OR", "XOR", "EQV", "IMP", "MOD", "\\",
    };
    std::vector<std::pair<uint16_t, Bytes>> lines;
    for (size_t i = 0; i < sizeof names / sizeof names[0]; i++)
        lines.push_back({static_cast<uint16_t>(i + 1), Bytes{static_cast<uint8_t>(0x81 + i)}});
    Lines got = detokenise(program_of(lines));
    ASSERT_EQ(got.size(), lines.size());
    for (size_t i = 0; i < got.size(); i++) {
        EXPECT_EQ(got[i].first, i + 1);
        EXPECT_EQ(got[i].second, names[i]) << "code " << std::hex << 0x81 + i;
    }
}

// A line pointer (what a loaded program holds after a jump ran) names the
// line stored at that address.
TEST(TokenisedProgram, LinePointersNameTheirLines) {
    Bytes first = Bytes{0x89, ' ', 0x0D, 0, 0};  // GOTO <pointer to line 30>
    Bytes program = program_of({{10, first}, {20, text("A=1")}, {30, text("B=2")}});
    // Line 30 starts after line 10 (4 + 5 + 1 bytes) and line 20 (4 + 3 + 1).
    uint16_t address = LOAD_ADDRESS + 10 + 8;
    program[4 + 3] = static_cast<uint8_t>(address);
    program[4 + 4] = static_cast<uint8_t>(address >> 8);
    Lines got = detokenise(program);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].second, "GOTO 30");
    EXPECT_EQ(got[2], (std::pair<uint32_t, std::string>{30, "B=2"}));
}

TEST(TokenisedProgram, EndsInsideALineFail) {
    Bytes program = program_of({{10, text("PRINT")}});
    program.resize(program.size() - 3);  // the line's 0 and the final link are gone
    Lines lines;
    EXPECT_FALSE(detokenise_program(program.data(), program.size(), collect, &lines));
}

// The protected form: the same bytes enciphered with the two keys, which
// a program here enciphers the way the classic SAVE ,P did.
TEST(TokenisedProgram, ProtectedProgramIsDeciphered) {
    static const uint8_t key13[13] = {0x9A, 0xF7, 0x19, 0x83, 0x24, 0x63, 0x43, 0x83, 0x75, 0xCD, 0x8D, 0x84, 0xA9};
    static const uint8_t key11[11] = {0x7C, 0x88, 0x59, 0x74, 0xE0, 0x97, 0x26, 0x77, 0xC4, 0x1D, 0x1E};
    Bytes plain = program_of({{10, Bytes{0x91, ' ', '"', 'H', 'I', '"'}}, {20, Bytes{0x81}}});
    Bytes coded = plain;
    for (size_t i = 0; i < coded.size(); i++) {
        unsigned ch = 13 - i % 13, cl = 11 - i % 11;
        coded[i] = static_cast<uint8_t>(((coded[i] - ch) ^ key13[ch - 1] ^ key11[cl - 1]) + cl);
    }
    EXPECT_NE(coded, plain);
    unprotect_program(coded.data(), coded.size());
    EXPECT_EQ(coded, plain);
    Lines got = detokenise(coded);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].second, "PRINT \"HI\"");
    EXPECT_EQ(got[1].second, "END");
}

}  // namespace
