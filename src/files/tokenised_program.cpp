// The classic tokenised program. Each line is a 2-byte link (the memory
// address of the next line, 0 after the last), a 2-byte line number, the
// line's bytes and a 0. Printable bytes stand for themselves; bytes from
// 0x81 are keywords, those after 0xFD, 0xFE and 0xFF two-byte keywords;
// low bytes introduce numbers in binary. Strings, remarks and DATA keep
// their bytes as typed.
#include "files/tokenised_program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "eval/mbf.h"

namespace {

// The one-byte keywords from 0x81; nullptr where no keyword has the code.
const char* const keywords_81[] = {
    "END", "FOR", "NEXT", "DATA", "INPUT", "DIM", "READ", "LET",                     // 81
    "GOTO", "RUN", "IF", "RESTORE", "GOSUB", "RETURN", "REM", "STOP",                // 89
    "PRINT", "CLEAR", "LIST", "NEW", "ON", "WAIT", "DEF", "POKE",                    // 91
    "CONT", nullptr, nullptr, "OUT", "LPRINT", "LLIST", nullptr, "WIDTH",            // 99
    "ELSE", "TRON", "TROFF", "SWAP", "ERASE", "EDIT", "ERROR", "RESUME",             // A1
    "DELETE", "AUTO", "RENUM", "DEFSTR", "DEFINT", "DEFSNG", "DEFDBL", "LINE",       // A9
    "WHILE", "WEND", "CALL", nullptr, nullptr, nullptr, "WRITE", "OPTION",           // B1
    "RANDOMIZE", "OPEN", "CLOSE", "LOAD", "MERGE", "SAVE", "COLOR", "CLS",           // B9
    "MOTOR", "BSAVE", "BLOAD", "SOUND", "BEEP", "PSET", "PRESET", "SCREEN",          // C1
    "KEY", "LOCATE", nullptr, "TO", "THEN", "TAB(", "STEP", "USR",                   // C9
    "FN", "SPC(", "NOT", "ERL", "ERR", "STRING$", "USING", "INSTR",                  // D1
    "'", "VARPTR", "CSRLIN", "POINT", "OFF", "INKEY$", nullptr, nullptr,             // D9
    nullptr, nullptr, nullptr, nullptr, nullptr, ">", "=", "<",                      // E1
    "+", "-", "*", "/", "^", "AND", "OR", "XOR",                                     // E9
    "EQV", "IMP", "MOD", "\\",                                                       // F1
};
constexpr unsigned KEYWORDS_81_COUNT = sizeof keywords_81 / sizeof keywords_81[0];

// After 0xFD, from 0x81.
const char* const keywords_fd[] = {"CVI", "CVS", "CVD", "MKI$", "MKS$", "MKD$", nullptr, nullptr, nullptr, nullptr,
                                   "EXTERR"};
// After 0xFE, from 0x81.
const char* const keywords_fe[] = {
    "FILES", "FIELD", "SYSTEM", "NAME", "LSET", "RSET", "KILL", "PUT",              // 81
    "GET", "RESET", "COMMON", "CHAIN", "DATE$", "TIME$", "PAINT", "COM",            // 89
    "CIRCLE", "DRAW", "PLAY", "TIMER", "ERDEV", "IOCTL", "CHDIR", "MKDIR",          // 91
    "RMDIR", "SHELL", "ENVIRON", "VIEW", "WINDOW", "PMAP", "PALETTE", "LCOPY",      // 99
    "CALLS", nullptr, nullptr, "LOCK", "UNLOCK",                                    // A1
};
// After 0xFF, from 0x81.
const char* const keywords_ff[] = {
    "LEFT$", "RIGHT$", "MID$", "SGN", "INT", "ABS", "SQR", "RND",                   // 81
    "SIN", "LOG", "EXP", "COS", "TAN", "ATN", "FRE", "INP",                         // 89
    "POS", "LEN", "STR$", "VAL", "ASC", "CHR$", "PEEK", "SPACE$",                   // 91
    "OCT$", "HEX$", "LPOS", "CINT", "CSNG", "CDBL", "FIX", "PEN",                   // 99
    "STICK", "STRIG", "EOF", "LOC", "LOF",                                          // A1
};

template <size_t N>
const char* from_table(const char* const (&table)[N], uint8_t code) {
    return code >= 0x81 && code - 0x81u < N ? table[code - 0x81] : nullptr;
}

constexpr uint8_t TOKEN_REM = 0x8F, TOKEN_DATA = 0x84, TOKEN_ELSE = 0xA1, TOKEN_APOSTROPHE = 0xD9;
constexpr uint8_t TOKEN_WHILE = 0xB1, TOKEN_PLUS = 0xE9;
constexpr size_t LINE_TEXT = 320;  // more than a line's 255 bytes can become

struct LineAddress {
    uint32_t address, number;
};

struct Program {
    const uint8_t* bytes;
    size_t count;
    // The lines by memory address, for line pointers (0x0D).
    LineAddress lines[65536];
    uint32_t line_count;
};

struct Text {
    char buffer[LINE_TEXT + 1];
    size_t length = 0;
    bool overflow = false;
    void put(char c) {
        if (length < LINE_TEXT) buffer[length++] = c;
        else overflow = true;
    }
    void put(const char* s) {
        while (*s) put(*s++);
    }
    char last() const { return length ? buffer[length - 1] : ' '; }
};

bool is_word_character(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// A keyword or number must not run into a word before it: the classic
// tokeniser kept "FORI=1TO9" apart by its tokens, text needs the spaces.
void separate(Text& t, char next) {
    if (is_word_character(t.last()) && is_word_character(next)) t.put(' ');
}

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The digits of a real number: shortest of `digits` significant digits,
// fixed or with an exponent letter, then the suffix that keeps its type.
void put_real(Text& t, double v, int digits, char exponent_letter, char suffix) {
    char raw[40];
    std::snprintf(raw, sizeof raw, "%.*e", digits - 1, v < 0 ? -v : v);
    char mantissa[24];
    int n = 0;
    const char* p = raw;
    for (; *p && *p != 'e'; p++)
        if (*p >= '0' && *p <= '9') mantissa[n++] = *p;
    while (n > 1 && mantissa[n - 1] == '0') n--;
    mantissa[n] = 0;
    int exponent = *p ? std::atoi(p + 1) : 0;
    if (v == 0) exponent = 0;
    char text[64];
    int k = 0;
    if (v < 0) text[k++] = '-';
    bool fixed = exponent >= -(digits + 1) && exponent < digits;
    if (fixed && exponent >= 0) {
        for (int i = 0; i <= exponent; i++) text[k++] = i < n ? mantissa[i] : '0';
        if (n > exponent + 1) {
            text[k++] = '.';
            for (int i = exponent + 1; i < n; i++) text[k++] = mantissa[i];
        }
    } else if (fixed) {
        text[k++] = '.';
        for (int i = 0; i < -exponent - 1; i++) text[k++] = '0';
        for (int i = 0; i < n; i++) text[k++] = mantissa[i];
    } else {
        text[k++] = mantissa[0];
        if (n > 1) {
            text[k++] = '.';
            for (int i = 1; i < n; i++) text[k++] = mantissa[i];
        }
        k += std::snprintf(text + k, sizeof text - static_cast<size_t>(k), "%c%c%02d", exponent_letter,
                           exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    }
    text[k] = 0;
    separate(t, text[0]);
    t.put(text);
    // A single written without a point or exponent would read as an
    // integer, a double of seven digits or fewer as a single.
    bool plain = !std::strchr(text, '.') && !std::strchr(text, exponent_letter);
    if (suffix == '!' && plain) t.put('!');
    if (suffix == '#' && !std::strchr(text, exponent_letter) && n <= 7) t.put('#');
}

void put_unsigned(Text& t, uint32_t v, const char* prefix, const char* format) {
    char text[24];
    std::snprintf(text, sizeof text, format, v);
    separate(t, prefix[0] ? prefix[0] : text[0]);
    t.put(prefix);
    t.put(text);
}

uint32_t line_at_address(const Program& p, uint32_t address) {
    for (uint32_t i = 0; i < p.line_count; i++)
        if (p.lines[i].address == address || p.lines[i].address == address + 1) return p.lines[i].number;
    return address;  // no line there: the value as it stands
}

// A number in binary form at s (on its lead byte); returns the bytes used,
// or 0 when the bytes end first.
size_t put_number(Text& t, const Program& p, const uint8_t* s, size_t left) {
    uint8_t lead = s[0];
    auto need = [left](size_t n) { return left >= n; };
    if (lead >= 0x11 && lead <= 0x1B) {
        put_unsigned(t, lead - 0x11u, "", "%u");
        return 1;
    }
    switch (lead) {
    case 0x0B:
        if (!need(3)) return 0;
        put_unsigned(t, u16(s + 1), "&O", "%o");
        return 3;
    case 0x0C:
        if (!need(3)) return 0;
        put_unsigned(t, u16(s + 1), "&H", "%X");
        return 3;
    case 0x0D:
        if (!need(3)) return 0;
        put_unsigned(t, line_at_address(p, u16(s + 1)), "", "%u");
        return 3;
    case 0x0E:
        if (!need(3)) return 0;
        put_unsigned(t, u16(s + 1), "", "%u");
        return 3;
    case 0x0F:
        if (!need(2)) return 0;
        put_unsigned(t, s[1], "", "%u");
        return 2;
    case 0x1C: {
        if (!need(3)) return 0;
        int16_t v = static_cast<int16_t>(u16(s + 1));
        char text[8];
        std::snprintf(text, sizeof text, "%d", v);
        separate(t, text[0]);
        t.put(text);
        return 3;
    }
    case 0x1D:
        if (!need(5)) return 0;
        put_real(t, unpack_mbf_single(s + 1), 7, 'E', '!');
        return 5;
    case 0x1F:
        if (!need(9)) return 0;
        put_real(t, unpack_mbf_double(s + 1), 16, 'D', '#');
        return 9;
    case '\t':
        t.put(' ');
        return 1;
    default:
        return 1;  // a byte that starts nothing is left out
    }
}

// FN runs into its function's name, and the text of a remark or DATA
// follows as it was typed; other words keep apart from a following word.
void put_keyword(Text& t, const char* word, bool literal_follows, const uint8_t* rest, size_t left) {
    separate(t, word[0]);
    t.put(word);
    bool joins = literal_follows || std::strcmp(word, "FN") == 0;
    if (!joins && left && is_word_character(t.last()) && is_word_character(static_cast<char>(rest[0]))) t.put(' ');
}

// Copies bytes as they are up to the end of the line, or (for DATA) to a
// ':' outside quotes. Returns the bytes used.
size_t copy_literal(Text& t, const uint8_t* s, size_t left, bool stop_at_colon) {
    bool quoted = false;
    size_t i = 0;
    for (; i < left && s[i]; i++) {
        if (s[i] == '"') quoted = !quoted;
        if (stop_at_colon && !quoted && s[i] == ':') break;
        t.put(static_cast<char>(s[i]));
    }
    return i;
}

// One line's bytes up to its 0; returns the bytes used including the 0,
// or 0 when the line does not end.
size_t detokenise_line(Text& t, const Program& p, const uint8_t* s, size_t left) {
    size_t i = 0;
    while (i < left) {
        uint8_t b = s[i];
        if (b == 0) return i + 1;
        const uint8_t* rest = s + i + 1;
        size_t rest_left = left - i - 1;
        if (b == '"') {
            // A string runs to its closing quote or the end of the line.
            t.put('"');
            i++;
            while (i < left && s[i] && s[i] != '"') t.put(static_cast<char>(s[i++]));
            if (i < left && s[i] == '"') { t.put('"'); i++; }
            continue;
        }
        // ':' before ELSE and ":REM" before an apostrophe are the
        // tokeniser's own and not part of the text.
        if (b == ':' && rest_left >= 1 && rest[0] == TOKEN_ELSE) { i++; continue; }
        if (b == ':' && rest_left >= 2 && rest[0] == TOKEN_REM && rest[1] == TOKEN_APOSTROPHE) { i += 2; continue; }
        if (b == TOKEN_REM && rest_left >= 1 && rest[0] == TOKEN_APOSTROPHE) { i++; continue; }
        // The classic tokeniser stores WHILE with a '+' after it that LIST
        // never showed.
        if (b == TOKEN_WHILE && rest_left >= 1 && rest[0] == TOKEN_PLUS) {
            put_keyword(t, "WHILE", false, rest + 1, rest_left - 1);
            i += 2;
            continue;
        }
        if (b < 0x20) {
            size_t used = put_number(t, p, s + i, left - i);
            if (!used) return 0;
            i += used;
            continue;
        }
        if (b < 0x80) {
            t.put(static_cast<char>(b));
            i++;
            continue;
        }
        const char* word = nullptr;
        size_t width = 1;
        if (b >= 0xFD && rest_left >= 1) {
            width = 2;
            word = b == 0xFD ? from_table(keywords_fd, rest[0])
                 : b == 0xFE ? from_table(keywords_fe, rest[0]) : from_table(keywords_ff, rest[0]);
        } else if (b - 0x81u < KEYWORDS_81_COUNT) {
            word = keywords_81[b - 0x81];
        }
        i += width;
        if (!word) continue;  // a code no keyword has is left out
        bool remark = width == 1 && (b == TOKEN_REM || b == TOKEN_APOSTROPHE), data = width == 1 && b == TOKEN_DATA;
        put_keyword(t, word, remark || data, s + i, left - i);
        if (remark || data) i += copy_literal(t, s + i, left - i, data);
    }
    return 0;
}

// The line starts in memory: the first line's link names the second line's
// address, which fixes where the program was loaded. A first pass over the
// lines finds where each starts in the file.
void collect_addresses(Program& p) {
    p.line_count = 0;  // no addresses are known while the pass runs
    uint32_t count = 0;
    size_t at = 0;
    while (at + 4 <= p.count && u16(p.bytes + at) != 0 && count < 65536) {
        p.lines[count].number = u16(p.bytes + at + 2);
        p.lines[count].address = static_cast<uint32_t>(at);
        count++;
        Text scratch;
        size_t used = detokenise_line(scratch, p, p.bytes + at + 4, p.count - at - 4);
        if (!used) break;
        at += 4 + used;
    }
    if (count < 2) return;
    uint32_t base = u16(p.bytes) - p.lines[1].address;
    for (uint32_t i = 0; i < count; i++) p.lines[i].address = (p.lines[i].address + base) & 0xFFFF;
    p.line_count = count;
}

Program program;  // large: the table of line addresses

}  // namespace

void unprotect_program(uint8_t* bytes, size_t count) {
    static const uint8_t key13[13] = {0x9A, 0xF7, 0x19, 0x83, 0x24, 0x63, 0x43, 0x83, 0x75, 0xCD, 0x8D, 0x84, 0xA9};
    static const uint8_t key11[11] = {0x7C, 0x88, 0x59, 0x74, 0xE0, 0x97, 0x26, 0x77, 0xC4, 0x1D, 0x1E};
    for (size_t i = 0; i < count; i++) {
        unsigned ch = 13 - static_cast<unsigned>(i % 13), cl = 11 - static_cast<unsigned>(i % 11);
        unsigned b = bytes[i];
        b = ((b - cl) ^ key13[ch - 1] ^ key11[cl - 1]) + ch;
        bytes[i] = static_cast<uint8_t>(b);
    }
}

bool detokenise_program(const uint8_t* bytes, size_t count, DetokenisedLine line, void* context) {
    program.bytes = bytes;
    program.count = count;
    collect_addresses(program);
    size_t at = 0;
    while (at + 2 <= count && u16(bytes + at) != 0) {
        if (at + 4 > count) return false;
        uint32_t number = u16(bytes + at + 2);
        Text text;
        size_t used = detokenise_line(text, program, bytes + at + 4, count - at - 4);
        if (!used || text.overflow) return false;
        text.buffer[text.length] = 0;
        if (!line(context, number, text.buffer)) return false;
        at += 4 + used;
    }
    return true;
}
