// The keyword table, sorted by code. The codes are fixed; a handler of
// nullptr makes the keyword a "Syntax Error" as the first word of a
// statement (words that only continue statements, and the commands that
// exist only as the first word of a typed line).
#include "program/keywords.h"

#include <cctype>

#include "console/print.h"
#include "exec/statements.h"

const Keyword keyword_table[] = {
    {"MOD", KW_MOD, nullptr},
    {"DEFINT", KW_DEFINT, stmt_deftype},
    {"DEFLNG", KW_DEFLNG, stmt_deftype},
    {"DEFI64", KW_DEFI64, stmt_deftype},
    {"DEFSNG", KW_DEFSNG, stmt_deftype},
    {"DEFDBL", KW_DEFDBL, stmt_deftype},
    {"DEFSTR", KW_DEFSTR, stmt_deftype},
    {"END", KW_END, stmt_end},
    {"FOR", KW_FOR, stmt_for},
    {"NEXT", KW_NEXT, stmt_next},
    {"DATA", KW_DATA, stmt_data},
    {"INPUT", KW_INPUT, nullptr},
    {"DIM", KW_DIM, stmt_dim},
    {"READ", KW_READ, nullptr},
    {"LET", KW_LET, stmt_let},
    {"GOTO", KW_GOTO, stmt_goto},
    {"RUN", KW_RUN, nullptr},
    {"IF", KW_IF, stmt_if},
    {"RESTORE", KW_RESTORE, nullptr},
    {"GOSUB", KW_GOSUB, stmt_gosub},
    {"RETURN", KW_RETURN, stmt_return},
    {"REM", KW_REM, stmt_rem},
    {"STOP", KW_STOP, stmt_stop},
    {"PRINT", KW_PRINT, stmt_print},
    {"CLEAR", KW_CLEAR, stmt_clear},
    {"LIST", KW_LIST, nullptr},
    {"NEW", KW_NEW, stmt_new},
    {"AND", KW_AND, nullptr},
    {"OR", KW_OR, nullptr},
    {"NOT", KW_NOT, nullptr},
    {"XOR", KW_XOR, nullptr},
    {"EQV", KW_EQV, nullptr},
    {"IMP", KW_IMP, nullptr},
    {"RANDOMIZE", KW_RANDOMIZE, stmt_randomize},
    {"SWAP", KW_SWAP, stmt_swap},
    {"PSET", KW_PSET, nullptr},
    {"PRESET", KW_PRESET, nullptr},
    {"LINE", KW_LINE, nullptr},
    {"ELSE", KW_ELSE, nullptr},
    {"CIRCLE", KW_CIRCLE, nullptr},
    {"PAINT", KW_PAINT, nullptr},
    {"GET", KW_GET, nullptr},
    {"PUT", KW_PUT, nullptr},
    {"SCREEN", KW_SCREEN, nullptr},
    {"CLS", KW_CLS, nullptr},
    {"COLOR", KW_COLOR, nullptr},
    {"LOCATE", KW_LOCATE, nullptr},
    {"OPEN", KW_OPEN, nullptr},
    {"CLOSE", KW_CLOSE, nullptr},
    {"AS", KW_AS, nullptr},
    {"OUTPUT", KW_OUTPUT, nullptr},
    {"APPEND", KW_APPEND, nullptr},
    {"KILL", KW_KILL, nullptr},
    {"WHILE", KW_WHILE, stmt_while},
    {"WEND", KW_WEND, stmt_wend},
    {"FILES", KW_FILES, nullptr},
    {"LOAD", KW_LOAD, nullptr},
    {"SAVE", KW_SAVE, nullptr},
    {"WRITE", KW_WRITE, stmt_write},
    {"USING", KW_USING, nullptr},
    {"ON", KW_ON, stmt_on},
    {"DEF", KW_DEF, nullptr},
    {"EDIT", KW_EDIT, nullptr},
    {"LOADBMP", KW_LOADBMP, nullptr},
    {"BITBLT", KW_BITBLT, nullptr},
    {"TXTWINDOW", KW_TXTWINDOW, nullptr},
    {"ERROR", KW_ERROR, nullptr},
    {"BREAK", KW_BREAK, nullptr},
    {"RESUME", KW_RESUME, nullptr},
    {"AUTO", KW_AUTO, nullptr},
    {"POKE", KW_POKE, nullptr},
    {"RENUM", KW_RENUM, nullptr},
    {"CHDIR", KW_CHDIR, nullptr},
    {"MKDIR", KW_MKDIR, nullptr},
    {"RMDIR", KW_RMDIR, nullptr},
    {"TO", KW_TO, nullptr},
    {"STEP", KW_STEP, nullptr},
    {"THEN", KW_THEN, nullptr},
    {"OPTION", KW_OPTION, stmt_option},
    {"BASE", KW_BASE, nullptr},
    {"ERASE", KW_ERASE, stmt_erase},
    {"NAME", KW_NAME, nullptr},
    {"MERGE", KW_MERGE, nullptr},
    {"DELETE", KW_DELETE, nullptr},
    {"TRON", KW_TRON, nullptr},
    {"TROFF", KW_TROFF, nullptr},
    {"WINDOW", KW_WINDOW, nullptr},
    {"LSET", KW_LSET, nullptr},
    {"RSET", KW_RSET, nullptr},
    {"FIELD", KW_FIELD, nullptr},
    {"VIEW", KW_VIEW, nullptr},
    {"DRAW", KW_DRAW, nullptr},
    {"CONT", KW_CONT, stmt_cont},
    {"BLOAD", KW_BLOAD, nullptr},
    {"BSAVE", KW_BSAVE, nullptr},
    {"CHAIN", KW_CHAIN, nullptr},
    {"HELP", KW_HELP, nullptr},
    {"COMMON", KW_COMMON, nullptr},
    {"TRACE", KW_TRACE, nullptr},
    {"VARINFO", KW_VARINFO, nullptr},
    {"ARRAYINFO", KW_ARRAYINFO, nullptr},
    {"CORVALE", KW_CORVALE, nullptr},
    {"POKE16", KW_POKE16, nullptr},
    {"POKE32", KW_POKE32, nullptr},
    {"POKE64", KW_POKE64, nullptr},
    {"DIR", KW_DIR, nullptr},
    {"CREATEEXE", KW_CREATEEXE, nullptr},
};
const int keyword_count = sizeof keyword_table / sizeof keyword_table[0];
static_assert(sizeof keyword_table / sizeof keyword_table[0] == 107, "107 keywords");

namespace {

// Entries by code, built on first use.
const Keyword* by_code[256];
bool by_code_ready = false;

void build_code_index() {
    for (int i = 0; i < keyword_count; i++) by_code[keyword_table[i].code] = &keyword_table[i];
    by_code_ready = true;
}

}  // namespace

const Keyword* keyword_by_code(uint8_t code) {
    if (!by_code_ready) build_code_index();
    return by_code[code];
}

uint8_t keyword_lookup(const char* word, int length) {
    // Keywords are 2 to 9 letters; compare case-insensitively, whole word.
    if (length < 2 || length > 9) return 0;
    for (int i = 0; i < keyword_count; i++) {
        const char* k = keyword_table[i].text;
        int j = 0;
        while (j < length && k[j] && std::toupper(static_cast<unsigned char>(word[j])) == k[j]) j++;
        if (j == length && k[j] == 0) return keyword_table[i].code;
    }
    return 0;
}
