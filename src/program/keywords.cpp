// The keyword table, sorted by code, made from the keyword list. Only the
// word and the code are taken here; the list's order is checked at compile
// time, since a code out of place or used twice would silently give two
// keywords one meaning.
#include "program/keywords.h"

#include <cctype>

const Keyword keyword_table[] = {
#define KEYWORD(text, name, code, handler, category, place, help) {text, KW_##name},
#include "program/keyword_list.h"
#undef KEYWORD
};
const int keyword_count = sizeof keyword_table / sizeof keyword_table[0];
static_assert(sizeof keyword_table / sizeof keyword_table[0] == 123, "123 keywords");

namespace {

constexpr uint8_t listed_codes[] = {
#define KEYWORD(text, name, code, handler, category, place, help) code,
#include "program/keyword_list.h"
#undef KEYWORD
};

// Rising codes are also unique ones. A code must also differ from the
// other token kinds: the first four and the printable characters, which
// stand for themselves.
constexpr bool codes_rise_strictly() {
    for (size_t i = 1; i < sizeof listed_codes; i++)
        if (listed_codes[i] <= listed_codes[i - 1]) return false;
    return true;
}
constexpr bool codes_apart_from_other_kinds() {
    for (uint8_t code : listed_codes)
        if (code <= TK_IDENT || (code >= ' ' && code < 128)) return false;
    return true;
}
static_assert(codes_rise_strictly(), "keyword codes must rise strictly through the keyword list");
static_assert(codes_apart_from_other_kinds(), "a keyword code must not be another token kind");

// Entries by code, built on first use.
const Keyword* by_code[256];
// Goes from false to true once and is never set back. That is enough because the table is
// constant, so the index cannot fall out of step with it. The slots alone could not show whether
// the index is built, since nullptr in a slot also means a code without a keyword.
bool by_code_ready = false;

// Files the address of each entry under its code in one pass. The slots have static storage and
// start as nullptr, and those that no entry claims stay that way: with 107 entries, at least 149
// of the 256. The pointers hold for the whole run because the table never moves. If two entries
// had the same code, the later one would take the slot, and keyword_by_code would give its handler
// and HELP text for both words, so codes have to be unique.
void build_code_index() {
    for (int i = 0; i < keyword_count; i++) by_code[keyword_table[i].code] = &keyword_table[i];
    // Set after the loop, so the flag is true only once the slots have their final values.
    by_code_ready = true;
}

}  // namespace

// Answers with one array access once the index exists. The result needs two separate tests: it is
// nullptr for a code that no keyword has, and a real entry may still have a nullptr handler, as
// THEN and LIST do. A handler is given only the token cursor. Where words share one, as the six
// from DEFINT to DEFSTR share stmt_deftype, no other argument says which word it was.
const Keyword* keyword_by_code(uint8_t code) {
    if (!by_code_ready) build_code_index();
    // No range check is needed: a uint8_t runs from 0 to 255 and by_code has 256 slots. A wider
    // code type would need a larger array or a check. The caller gets a pointer into keyword_table
    // itself, not a copy, so there is nothing to free.
    return by_code[code];
}

// Returns the code of the first entry whose text agrees with the word in full. The word need not
// end in a zero, as length alone bounds the reading, so a caller can point into the middle of a
// line. Only the typed side is turned to upper case, so table texts must be upper case already.
// "Print" with length 5 gives KW_PRINT; with length 3 it is read as "Pri" and gives 0. The length
// limits follow the table: AS has 2 characters and RANDOMIZE has 9, so a longer keyword needs a
// higher limit to be found.
uint8_t keyword_lookup(const char* word, int length) {
    // Keywords are 2 to 9 letters; compare case-insensitively, whole word.
    if (length < 2 || length > 9) return 0;
    // A plain scan: a name of possible length that is not a keyword is compared with all 107
    // entries. If a word stood in the table twice, the code of the second entry would never come
    // back. Otherwise the order does not matter, because a partial match is not accepted: "DEF"
    // passes DEFINT and the other five type words before it meets its own entry.
    for (int i = 0; i < keyword_count; i++) {
        const char* k = keyword_table[i].text;
        // j counts the leading characters that agree. The loop stops at the end of the word, at
        // the zero that ends k or at the first difference, so neither text is read past its end.
        // Digits go through toupper unchanged, which lets "poke16" match POKE16. The cast to
        // unsigned char is needed because toupper is undefined for negative values other than EOF,
        // and a plain char may be negative.
        int j = 0;
        while (j < length && k[j] && std::toupper(static_cast<unsigned char>(word[j])) == k[j]) j++;
        // Both ends must be reached. j == length alone would accept a word that only begins a
        // keyword: "DEF" against DEFINT stops with j = 3 and k[3] = 'I'. k[j] == 0 alone would
        // accept a word that merely starts with a keyword: "FORK" against FOR stops with j = 3,
        // where k has ended but length is 4.
        if (j == length && k[j] == 0) return keyword_table[i].code;
    }
    // Zero means no keyword, the same answer as for a word outside the length limits, so no entry
    // may have code 0. The word may still mean something to a command: ERL and NOWAIT are not in
    // the table, and LIST recognizes them with is_ident.
    return 0;
}
