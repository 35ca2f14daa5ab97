// The classic dialect's tokenizing: keywords run together with names and
// numbers are split off, names that only begin with a keyword stay names.
#include <gtest/gtest.h>

#include <string>

#include "program/dialect.h"
#include "program/keywords.h"
#include "program/tokenizer.h"
#include "test_support.h"

namespace {

// The tokens of a line as words: keywords by name, names as they are,
// numbers as N, strings as S, other kinds as their character.
std::string classic_tokens(const char* text) {
    prepare_test_interpreter();
    classic_mode = true;
    int count = tokenize(text);
    classic_mode = false;
    std::string out;
    for (int i = 0; i + 1 < count; i++) {
        const Token& t = tokenizer_output[i];
        if (!out.empty()) out += ' ';
        if (t.kind == TK_IDENT) out += t.name;
        else if (t.kind == TK_NUMBER) out += 'N';
        else if (t.kind == TK_STRING) out += 'S';
        else if (const Keyword* k = keyword_by_code(t.kind)) out += k->text;
        else out += static_cast<char>(t.kind);
    }
    if (error_state.error_pending) out += " !";
    return out;
}

TEST(ClassicWords, KeywordsAndNames) {
    const struct {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"FORI=1TO10", "FOR I = N TO N"},
        {"FORI=ATOB", "FOR I = ATOB"},  // a name may hold TO: only a digit after it splits
        {"FORMAT=3", "FORMAT = N"},
        {"FORMAT=TOTAL", "FORMAT = TOTAL"},
        {"PRINTI:NEXTI", "PRINT I : NEXT I"},
        {"PRINTER=2", "PRINTER = N"},
        {"PRINTA(3)", "PRINT A ( N )"},
        {"PRINTA(3)=1", "PRINTA ( N ) = N"},
        {"TOTAL.COST=TOTAL.COST+1", "TOTAL.COST = TOTAL.COST + N"},
        {"IFX>5THEN100", "IF X > N THEN N"},
        {"IFA=1THENPRINTB", "IF A = N THEN PRINT B"},
        {"IFFY=1", "IFFY = N"},
        {"GOTO100:GOSUB20", "GOTO N : GOSUB N"},
        {"GO TO 10:GO SUB 20", "GOTO N : GOSUB N"},
        {"ONXGOTO10,20", "ON X GOTO N , N"},
        {"ON X GOTO10,20", "ON X GOTO N , N"},
        {"IFX=YTHEN20ELSE30", "IF X = Y THEN N ELSE N"},
        {"FORJ=1TONSTEP2", "FOR J = N TO N STEP N"},
        {"FORJ=1TO N STEP2", "FOR J = N TO N STEP N"},
        {"DIR=1:BASE=2:TRACE=3", "DIR = N : BASE = N : TRACE = N"},
        {"REMARKABLE", "REM"},
        {"A$=\"PRINTI\"", "A$ = S"},
    };
    for (const auto& c : cases) EXPECT_EQ(classic_tokens(c.text), c.tokens) << c.text;
}

}  // namespace
