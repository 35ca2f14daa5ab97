// The classic dialect's word reader. The classic interpreters found
// keywords wherever they began a word, even with no space before the rest;
// names that merely begin with a keyword (FORMAT, TOTAL.COST, PRINTER) must
// stay names, so a keyword is split from the front of a word only where a
// name could not stand, or where the statement it starts is plainly there.
#include "program/classic_words.h"

#include "program/keywords.h"

namespace {

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Keywords of this dialect only: names in the classic one. (OPTION takes
// BASE as a name there; HELP, CORVALE and CREATEEXE stay, being how the
// classic mode is explained, left and packed.)
constexpr uint8_t own_keywords[] = {
    KW_DEFI64, KW_LOADBMP, KW_BITBLT, KW_TXTWINDOW, KW_BREAK, KW_BASE, KW_TRACE, KW_VARINFO,
    KW_ARRAYINFO, KW_POKE16, KW_POKE32, KW_POKE64, KW_DIR,
};

uint8_t classic_keyword(const char* word, int length) {
    uint8_t code = keyword_lookup(word, length);
    for (uint8_t own : own_keywords)
        if (code == own) return 0;
    return code;
}

// The longest keyword the word begins with, shorter than the word.
ClassicWord keyword_prefix(const char* text, int length) {
    for (int n = length - 1 < 9 ? length - 1 : 9; n >= 2; n--)
        if (uint8_t code = classic_keyword(text, n)) return {code, n};
    return {0, 0};
}

const char* skip_blanks(const char* p) {
    while (*p == ' ' || *p == '\t') p++;
    return p;
}

// Whether the rest of the statement after p holds the word (letter case
// ignored, outside string literals), not directly after an '='.
bool statement_holds(const char* p, const char* word) {
    bool quoted = false;
    for (; *p && (quoted || *p != ':'); p++) {
        if (*p == '"') quoted = !quoted;
        if (quoted || p[-1] == '=') continue;
        int i = 0;
        while (word[i] && upper(p[i]) == word[i]) i++;
        if (!word[i]) return true;
    }
    return false;
}

// Whether a name at the start of a statement, ending at p, is assigned:
// an '=' follows it, or its subscripts and then an '='.
bool assigned_after(const char* p) {
    p = skip_blanks(p);
    if (*p == '(' || *p == '[') {
        int depth = 0;
        for (; *p; p++) {
            if (*p == '(' || *p == '[') depth++;
            else if ((*p == ')' || *p == ']') && --depth == 0) { p++; break; }
        }
        p = skip_blanks(p);
    }
    return *p == '=';
}

// A keyword at the front of a word that starts a statement: split unless
// the word is a name being assigned. FOR and IF look like assignments
// (FORI=1TO9, IFA=1THEN9) and are told apart by the TO or THEN after.
bool splits_at_statement_start(const ClassicWord& k, const char* word, const char* word_end) {
    // DEFSEG=... and DEFFNA(X)=... are definitions, not assignments.
    if (k.keyword == KW_DEF) {
        const char* rest = word + k.length;
        bool seg = upper(rest[0]) == 'S' && upper(rest[1]) == 'E' && upper(rest[2]) == 'G';
        return seg || (upper(rest[0]) == 'F' && upper(rest[1]) == 'N') || !assigned_after(word_end);
    }
    if (!assigned_after(word_end)) return true;
    if (k.keyword == KW_FOR) return statement_holds(word_end, "TO");
    if (k.keyword == KW_IF) return statement_holds(word_end, "THEN") || statement_holds(word_end, "GOTO");
    return false;
}

// Keywords that may end a name in the middle of a word when a digit
// follows them (XGOTO100, ITO10, YTHEN20).
constexpr uint8_t embedded_keywords[] = {KW_TO, KW_THEN, KW_GOTO, KW_GOSUB, KW_STEP, KW_ELSE};

int name_before_embedded_keyword(const char* text, int length) {
    for (int i = 1; i < length; i++) {
        for (int n = 2; n <= 5 && i + n < length + 1; n++) {
            uint8_t code = classic_keyword(text + i, n);
            if (!code || !is_digit(text[i + n])) continue;
            for (uint8_t k : embedded_keywords)
                if (code == k) return i;
        }
    }
    return length;
}

// GO TO and GO SUB written as two words.
ClassicWord two_word_jump(const char* text) {
    const char* p = skip_blanks(text + 2);
    if (upper(p[0]) == 'T' && upper(p[1]) == 'O') return {KW_GOTO, static_cast<int>(p + 2 - text)};
    if (upper(p[0]) == 'S' && upper(p[1]) == 'U' && upper(p[2]) == 'B') return {KW_GOSUB, static_cast<int>(p + 3 - text)};
    return {0, 0};
}

}  // namespace

ClassicWord classic_word(const char* text, WordPlace place) {
    int length = 0;
    while (is_letter(text[length]) || is_digit(text[length]) || text[length] == '.') length++;
    if (uint8_t code = classic_keyword(text, length)) return {code, length};
    if (length == 2 && upper(text[0]) == 'G' && upper(text[1]) == 'O') {
        ClassicWord jump = two_word_jump(text);
        if (jump.keyword) return jump;
    }
    ClassicWord k = keyword_prefix(text, length);
    if (k.keyword) {
        if (place == WordPlace::Operator) return k;
        if (place == WordPlace::StatementStart && splits_at_statement_start(k, text, text + length)) return k;
    }
    return {0, name_before_embedded_keyword(text, length)};
}
