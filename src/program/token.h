// Token records: the form in which lines are executed.
#pragma once
#include <cstdint>
#include <cstring>

struct Descriptor;

enum TokenKind : uint8_t {
    TK_END = 0,
    TK_NUMBER = 1,
    TK_STRING = 2,
    TK_IDENT = 3,
};

// Keyword codes. They are fixed: stored token caches, the dispatcher and
// every statement that looks for a keyword compare with them.
enum KeywordCode : uint8_t {
    KW_MOD = 16, KW_DEFINT = 17, KW_DEFLNG = 18, KW_DEFI64 = 19,
    KW_DEFSNG = 20, KW_DEFDBL = 21, KW_DEFSTR = 22,
    KW_END = 129, KW_FOR = 130, KW_NEXT = 131, KW_DATA = 132, KW_INPUT = 133,
    KW_DIM = 134, KW_READ = 135, KW_LET = 136, KW_GOTO = 137, KW_RUN = 138,
    KW_IF = 139, KW_RESTORE = 140, KW_GOSUB = 141, KW_RETURN = 142,
    KW_REM = 143, KW_STOP = 144, KW_PRINT = 145, KW_CLEAR = 146,
    KW_LIST = 147, KW_NEW = 148, KW_AND = 149, KW_OR = 150, KW_NOT = 151,
    KW_XOR = 152, KW_EQV = 153, KW_IMP = 154, KW_RANDOMIZE = 155,
    KW_SWAP = 156, KW_PSET = 157, KW_PRESET = 158, KW_LINE = 159,
    KW_ELSE = 161, KW_CIRCLE = 162, KW_PAINT = 163, KW_GET = 164,
    KW_PUT = 165, KW_SCREEN = 166, KW_CLS = 167, KW_COLOR = 168,
    KW_LOCATE = 169, KW_OPEN = 170, KW_CLOSE = 171, KW_AS = 172,
    KW_OUTPUT = 173, KW_APPEND = 174, KW_KILL = 175, KW_WHILE = 177,
    KW_WEND = 178, KW_FILES = 179, KW_LOAD = 180, KW_SAVE = 181,
    KW_WRITE = 182, KW_USING = 183, KW_ON = 184, KW_DEF = 187,
    KW_EDIT = 188, KW_LOADBMP = 189, KW_BITBLT = 190, KW_TXTWINDOW = 191,
    KW_ERROR = 192, KW_BREAK = 193, KW_RESUME = 194, KW_AUTO = 195,
    KW_POKE = 196, KW_RENUM = 197, KW_CHDIR = 198, KW_MKDIR = 199,
    KW_RMDIR = 200, KW_TO = 201, KW_STEP = 205, KW_THEN = 207,
    KW_OPTION = 208, KW_BASE = 209, KW_ERASE = 210, KW_NAME = 211,
    KW_MERGE = 212, KW_DELETE = 213, KW_TRON = 214, KW_TROFF = 215,
    KW_WINDOW = 216, KW_LSET = 217, KW_RSET = 218, KW_FIELD = 219,
    KW_VIEW = 220, KW_DRAW = 221, KW_CONT = 222, KW_BLOAD = 223,
    KW_BSAVE = 224, KW_CHAIN = 225, KW_HELP = 226, KW_COMMON = 227,
    KW_TRACE = 228, KW_VARINFO = 229, KW_ARRAYINFO = 230, KW_CORVALE = 231,
    KW_POKE16 = 232, KW_POKE32 = 233, KW_POKE64 = 234, KW_DIR = 235,
    KW_CREATEEXE = 236, KW_BEEP = 237, KW_SOUND = 238, KW_PLAY = 239,

    // The statements of classic PC listings.
    KW_KEY = 240, KW_PALETTE = 241, KW_WIDTH = 242, KW_SYSTEM = 243,
    KW_SLEEP = 244, KW_OUT = 245, KW_WAIT = 246, KW_RESET = 247,
    KW_PCOPY = 248, KW_LPRINT = 249, KW_LLIST = 250, KW_ENVIRON = 251,
    KW_IOCTL = 252,
};

// A fixed 64-byte record. Byte 0 is the kind; the rest depends on it.
struct Token {
    uint8_t kind;
    uint8_t num_type;  // ValueType of a number literal
    uint8_t flags;     // TOKEN_APOSTROPHE on a remark written as '
    uint8_t reserved[5];
    union {
        int64_t int_value;  // number literal of types 1 to 3
        double real_value;  // number literal of types 4 and 5
        struct {
            const char* text;  // string literal: first character after the quote
            int32_t length;
        } str;
        char name[40];  // identifier: upper-case name with suffix, NUL-terminated
    };
    Descriptor* cached_var;     // identifier: variable found by an earlier execution
    uint32_t cached_generation; // generation when cached_var was stored
    uint32_t reserved2;
};
static_assert(sizeof(Token) == 64, "Token is a 64-byte record");

// A line gives at most 127 tokens and the end token; the buffers have room
// for the classic dialect's 255.
constexpr int MAX_TOKENS = 256;
constexpr int LINE_TOKEN_LIMIT = 127;

constexpr uint8_t TOKEN_APOSTROPHE = 1;

// The end of a statement: the end token, ':' or ELSE. A remark written with
// an apostrophe also ends the statement before it, so that PRINT X ' total
// works as PRINT X :REM total does; the remark then runs as a statement of
// its own. (The word REM stays an ordinary keyword, so HELP REM works.)
inline bool is_statement_end(const Token* t) {
    return t->kind == TK_END || t->kind == ':' || t->kind == KW_ELSE ||
           (t->kind == KW_REM && (t->flags & TOKEN_APOSTROPHE));
}

// An identifier token with exactly this upper-case name.
inline bool is_ident(const Token* t, const char* name) {
    return t->kind == TK_IDENT && std::strcmp(t->name, name) == 0;
}
