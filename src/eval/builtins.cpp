// The tables of built-in functions and system values, both sorted by name
// for binary search.
#include "eval/builtins.h"

#include <cstring>
#include <string_view>

#include "console/print.h"
#include "console/screen_values.h"
#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/functions.h"
#include "explorer/explorer.h"
#include "files/file_statements.h"
#include "exec/error_state.h"
#include "graphics/graphics_statements.h"

namespace {

constexpr Builtin functions[] = {
    {"ABS", function_abs,
     {HELP_FUNCTIONS, 1, "ABS(x) - absolute value"}},
    {"ASC", with_shape<shape_asc>,
     {HELP_FUNCTIONS, 2, "ASC(s$) - code of the first character"}, nullptr, &shape_asc},
    {"ATN", with_real_form<real_atn>,
     {HELP_FUNCTIONS, 3, "ATN(x) - arctangent in radians"}, real_atn},
    {"CDBL", with_real_form<real_cdbl>,
     {HELP_DATA, 16, "CDBL(x) - x as DOUBLE"}, real_cdbl},
    {"CHR$", with_shape<shape_chr>,
     {HELP_FUNCTIONS, 4, "CHR$(n) - one-character string of code n (0..255)"}, nullptr, &shape_chr},
    {"CINT", with_real_form<real_cint>,
     {HELP_DATA, 17, "CINT(x) - x rounded to INTEGER, halves away from zero"}, real_cint},
    {"COMMANDLINEARG$", function_commandlinearg,
     {HELP_SYSTEM, 19, "COMMANDLINEARG$(n) - 1-based command-line argument after the autostart program; empty string if absent"}},
    {"CORVALEADR", function_corvaleadr,
     {HELP_SYSTEM, 2, "CORVALEADR(name$) - address of a named landmark"}},
    {"COS", with_real_form<real_cos>,
     {HELP_FUNCTIONS, 5, "COS(x) - cosine of an angle in radians"}, real_cos},
    {"CSNG", with_real_form<real_csng>,
     {HELP_DATA, 18, "CSNG(x) - x as SINGLE"}, real_csng},
    {"CVD", function_cvd,
     {HELP_DATA, 19, "CVD(s$) - DOUBLE from the 8 bytes of an MKD$ string"}},
    {"CVI", function_cvi,
     {HELP_DATA, 20, "CVI(s$) - INTEGER from the 2 bytes of an MKI$ string"}},
    {"CVS", function_cvs,
     {HELP_DATA, 21, "CVS(s$) - SINGLE from the 4 bytes of an MKS$ string"}},
    {"ENVIRON$", function_environ,
     {HELP_SYSTEM, 23, "ENVIRON$(name$) | ENVIRON$(n) - a variable of this process's environment, or its n-th name=value entry"}},
    {"EOF", function_eof,
     {HELP_FILES, 7, "EOF(n) - -1 at the end of file n, else 0"}},
    {"EXP", with_real_form<real_exp>,
     {HELP_FUNCTIONS, 6, "EXP(x) - e raised to the power x"}, real_exp},
    {"FIX", function_fix,
     {HELP_FUNCTIONS, 7, "FIX(x) - x truncated toward zero"}},
    {"FRE", function_fre,
     {HELP_SYSTEM, 6, "FRE(x) - free bytes of data memory"}},
    {"HEX$", function_hex,
     {HELP_FUNCTIONS, 8, "HEX$(n) - hexadecimal text of n"}},
    {"INP", function_inp,
     {HELP_SYSTEM, 24, "INP(port) - 255: there are no I/O ports to read"}},
    {"INPUT$", function_input_string,
     {HELP_IO, 6, "INPUT$(count[, [#]n]) - read count characters from the keyboard or file n"}},
    {"INSTR", function_instr,
     {HELP_FUNCTIONS, 9, "INSTR([start,] s$, t$) - position of t$ in s$ from start, 0 when not found"}},
    {"INT", function_int,
     {HELP_FUNCTIONS, 10, "INT(x) - largest whole number not above x"}},
    {"IOCTL$", function_ioctl,
     {HELP_FILES, 25, "IOCTL$([#]n) - no device answers control strings: Illegal function call"}},
    {"LCASE$", function_lcase,
     {HELP_FUNCTIONS, 11, "LCASE$(s$) - s$ in lower case"}},
    {"LEFT$", with_shape<shape_left>,
     {HELP_FUNCTIONS, 13, "LEFT$(s$, n) - first n characters of s$"}, nullptr, &shape_left},
    {"LEN", with_shape<shape_len>,
     {HELP_FUNCTIONS, 14, "LEN(s$) - length of s$"}, nullptr, &shape_len},
    {"LOC", function_loc,
     {HELP_FILES, 13, "LOC(n) - last record number of a RANDOM file, else bytes moved since OPEN"}},
    {"LOF", function_lof,
     {HELP_FILES, 14, "LOF(n) - length of file n in bytes"}},
    {"LOG", with_real_form<real_log>,
     {HELP_FUNCTIONS, 15, "LOG(x) - natural logarithm"}, real_log},
    {"MID$", with_shape<shape_mid>,
     {HELP_FUNCTIONS, 16, "MID$(s$, start[, count]) - part of s$; MID$(v$, start[, count]) = t$ replaces characters of v$"}, nullptr, &shape_mid},
    {"MKD$", function_mkd,
     {HELP_DATA, 22, "MKD$(x) - 8-byte string holding a DOUBLE"}},
    {"MKI$", function_mki,
     {HELP_DATA, 23, "MKI$(n) - 2-byte string holding an INTEGER"}},
    {"MKS$", function_mks,
     {HELP_DATA, 24, "MKS$(x) - 4-byte string holding a SINGLE"}},
    {"OCT$", function_oct,
     {HELP_FUNCTIONS, 17, "OCT$(n) - octal text of n"}},
    {"PEEK", function_peek,
     {HELP_SYSTEM, 9, "PEEK(address) - read one byte, 0..255"}},
    {"PEEK16", function_peek16,
     {HELP_SYSTEM, 11, "PEEK16(address) - read raw 16-bit little-endian value"}},
    {"PEEK32", function_peek32,
     {HELP_SYSTEM, 12, "PEEK32(address) - read raw 32-bit little-endian value"}},
    {"PEEK64", function_peek64,
     {HELP_SYSTEM, 13, "PEEK64(address) - read raw 64-bit little-endian value as &&"}},
    {"POINT", function_point,
     {HELP_GRAPHICS, 10, "POINT(x, y) - colour of the pixel at x,y: a palette number when one matches, -1 outside"}},
    {"POS", function_pos,
     {HELP_IO, 8, "POS(x) - cursor column within the text window, from 1"}},
    {"RIGHT$", with_shape<shape_right>,
     {HELP_FUNCTIONS, 18, "RIGHT$(s$, n) - last n characters of s$"}, nullptr, &shape_right},
    {"RND", function_rnd,
     {HELP_FUNCTIONS, 19, "RND[(x)] - random number from 0 to below 1; x < 0 restarts a sequence, RND(0) repeats the last"}},
    {"SGN", with_real_form<real_sgn>,
     {HELP_FUNCTIONS, 20, "SGN(x) - -1, 0 or 1 by the sign of x"}, real_sgn},
    {"SIN", with_real_form<real_sin>,
     {HELP_FUNCTIONS, 21, "SIN(x) - sine of an angle in radians"}, real_sin},
    {"SPACE$", function_space,
     {HELP_FUNCTIONS, 22, "SPACE$(n) - string of n spaces"}},
    {"SPC", function_spc,
     {HELP_IO, 10, "SPC(n) - n spaces in a PRINT list"}},
    {"SQR", with_real_form<real_sqr>,
     {HELP_FUNCTIONS, 23, "SQR(x) - square root"}, real_sqr},
    {"STICK", function_stick,
     {HELP_SYSTEM, 27, "STICK(n) - 0: there is no joystick"}},
    {"STR$", with_shape<shape_str>,
     {HELP_FUNCTIONS, 24, "STR$(x) - text of x as PRINT writes it, without the trailing space"}, nullptr, &shape_str},
    {"STRIG", function_strig,
     {HELP_SYSTEM, 28, "STRIG(n) - 0: there is no joystick trigger"}},
    {"STRING$", function_string,
     {HELP_FUNCTIONS, 25, "STRING$(n, code | s$) - n copies of one character"}},
    {"TAB", function_tab,
     {HELP_IO, 11, "TAB(n) - move to column n in a PRINT list"}},
    {"TAN", with_real_form<real_tan>,
     {HELP_FUNCTIONS, 26, "TAN(x) - tangent of an angle in radians"}, real_tan},
    {"TIMER", function_timer,
     {HELP_SYSTEM, 18, "TIMER - seconds since boot; TIMER(n) returns interval ms; TIMER(n)=ms sets; TIMER(n) ON/OFF controls timer n"}},
    {"UCASE$", function_ucase,
     {HELP_FUNCTIONS, 12, "UCASE$(s$) - s$ in upper case"}},
    {"VAL", with_shape<shape_val>,
     {HELP_FUNCTIONS, 27, "VAL(s$) - number read from the start of s$"}, nullptr, &shape_val},
    {"VARPTR", function_varptr,
     {HELP_DATA, 25, "VARPTR(name) - address of a variable's value; VARPTR(name(subscripts)) of an array element"}},
    {"VARPTR$", function_varptr_string,
     {HELP_DATA, 26, "VARPTR$(name) - type byte and address of a variable, for PLAY \"X\" + VARPTR$(a$) and \"=\" + VARPTR$(n)"}},
};

void value_erl(Token*&, Value& out) { out = make_integer(error_state.error_line); }
void value_err(Token*&, Value& out) { out = make_integer(error_code()); }

constexpr Builtin system_values[] = {
    {"CSRLIN", value_csrlin,
     {HELP_IO, 3, "CSRLIN - cursor row within the text area, from 1"}},
    {"DATE$", value_date,
     {HELP_SYSTEM, 3, "DATE$ - today's date as MM-DD-YYYY"}},
    {"ERDEV", value_erdev,
     {HELP_SYSTEM, 25, "ERDEV - 0: no device has reported an error"}},
    {"ERDEV$", value_erdev_string,
     {HELP_SYSTEM, 26, "ERDEV$ - an empty string: no device has reported an error"}},
    {"ERL", value_erl,
     {HELP_FLOW, 15, "ERL - line number of the last error"}},
    {"ERR", value_err,
     {HELP_FLOW, 16, "ERR - number of the last error"}},
    {"FREEBOT", value_freebot,
     {HELP_SYSTEM, 4, "FREEBOT - first free byte above the arrays"}},
    {"FREETOP", value_freetop,
     {HELP_SYSTEM, 5, "FREETOP - lowest byte of the string heap"}},
    {"GRAMAXX", value_gramaxx,
     {HELP_GRAPHICS, 4, "GRAMAXX - largest x pixel coordinate of the screen"}},
    {"GRAMAXY", value_gramaxy,
     {HELP_GRAPHICS, 5, "GRAMAXY - largest y pixel coordinate of the screen"}},
    {"GRAPITCH", value_grapitch,
     {HELP_GRAPHICS, 6, "GRAPITCH - pixels per framebuffer row"}},
    {"HIMEM", value_himem,
     {HELP_SYSTEM, 7, "HIMEM - end of the data arena"}},
    {"INKEY$", value_inkey,
     {HELP_IO, 4, "INKEY$ - the next key typed, or an empty string; never waits"}},
    {"LOMEM", value_lomem,
     {HELP_SYSTEM, 8, "LOMEM - start of the data arena"}},
    {"RND", value_rnd},
    {"SCRNADR", value_scrnadr,
     {HELP_GRAPHICS, 14, "SCRNADR - address of the framebuffer pixels, for PEEK and POKE"}},
    {"TIME$", value_time,
     {HELP_SYSTEM, 17, "TIME$ - the time of day as HH:MM:SS"}},
    {"TIMER", value_timer},
    {"TXTMAXX", value_txtmaxx,
     {HELP_IO, 13, "TXTMAXX - text columns of the screen"}},
    {"TXTMAXY", value_txtmaxy,
     {HELP_IO, 14, "TXTMAXY - text rows of the screen"}},
};

// The binary search needs each table in strcmp order with no name twice:
// a table edited out of order does not build.
template <size_t N>
constexpr bool sorted_and_unique(const Builtin (&table)[N]) {
    for (size_t i = 1; i < N; i++)
        if (!(std::string_view(table[i - 1].name) < std::string_view(table[i].name))) return false;
    return true;
}
static_assert(sorted_and_unique(functions), "built-in functions sorted by name, each once");
static_assert(sorted_and_unique(system_values), "system values sorted by name, each once");

const Builtin* search(const Builtin* table, size_t count, const char* name) {
    size_t low = 0, high = count;
    while (low < high) {
        size_t mid = (low + high) / 2;
        int c = std::strcmp(table[mid].name, name);
        if (c == 0) return table[mid].function ? &table[mid] : nullptr;
        if (c < 0) low = mid + 1;
        else high = mid;
    }
    return nullptr;
}

}  // namespace

const Builtin* builtin_functions(size_t* count) {
    *count = sizeof functions / sizeof functions[0];
    return functions;
}

const Builtin* builtin_system_values(size_t* count) {
    *count = sizeof system_values / sizeof system_values[0];
    return system_values;
}

const Builtin* find_function(const char* name) {
    return search(functions, sizeof functions / sizeof functions[0], name);
}

const Builtin* find_system_value(const char* name) {
    return search(system_values, sizeof system_values / sizeof system_values[0], name);
}
