// VARINFO FULL and ARRAYINFO FULL (formats, sizes and the addresses of the
// value slots), and the integrity of the HELP topics spread over the
// keyword and built-in tables.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "eval/data_arena.h"
#include "exec/listings.h"
#include "exec/statements.h"
#include "interp/key_queue.h"
#include "program/help_topic.h"
#include "program/keywords.h"
#include "statement_runner.h"
#include "test_support.h"

namespace {

std::string address(const uint8_t* p) {
    char text[32];
    std::snprintf(text, sizeof text, "  @0x%016" PRIX64, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)));
    return text;
}

TEST(Listings, VarinfoFullShowsTypeValueAndSlotAddress) {
    prepare_test_interpreter();
    for (const char* assignment : {"A% = 5", "S$ = \"AB\"", "D# = -1.5"}) {
        run_statement(assignment, stmt_let);
        ASSERT_FALSE(error_state.error_pending) << assignment;
    }
    record_console();
    run_statement("VARINFO FULL", stmt_varinfo);
    ASSERT_FALSE(error_state.error_pending);
    // Descriptors are 64-byte entries from the arena base, the value slot at
    // byte 48 of each.
    const uint8_t* base = data_arena.lomem;
    std::string expected = "A%  INTEGER  =  5 " + address(base + 48) + "\n" +
                           "S$  STRING  = \"AB\"" + address(base + 64 + 48) + "\n" +
                           "D#  DOUBLE  = -1.5 " + address(base + 128 + 48) + "\n";
    EXPECT_EQ(printed_text(), expected);
}

TEST(Listings, ArrayinfoFullShowsBoundsAndSizes) {
    prepare_test_interpreter();
    run_statement("DIM S$(2), A(3,4)", stmt_dim);
    ASSERT_FALSE(error_state.error_pending);
    run_statement("S$(1) = \"ABC\"", stmt_let);
    ASSERT_FALSE(error_state.error_pending);
    record_console();
    run_statement("ARRAYINFO 1", stmt_arrayinfo);
    ASSERT_FALSE(error_state.error_pending);
    // Array blocks start 262144 bytes above the base: a count of dimensions
    // and the upper bounds (8 bytes each), then the elements. S$ has 3
    // slots of 16 bytes; A has 4 x 5 doubles.
    const uint8_t* blocks = data_arena.lomem + 262144;
    const uint8_t* a_block = blocks + 16 + 3 * 16;
    std::string expected = "S$(0 TO 2)  STRING  elements=3  bytes=51  desc=48  data=3" + address(blocks + 16) + "\n" +
                           "A(0 TO 3,0 TO 4)  DOUBLE  elements=20  bytes=160" + address(a_block + 24) + "\n";
    EXPECT_EQ(printed_text(), expected);
}

// HELP keeps only the topics with a category and a description, so every
// keyword must be among them.
TEST(HelpTopics, EveryKeywordHasATopic) {
    for (int i = 0; i < keyword_count; i++) {
        const Keyword& k = keyword_table[i];
        const HelpTopic* help = nullptr;
        for (int t = 0; t < help_topic_count() && !help; t++)
            if (std::strcmp(help_topic_name(t), k.text) == 0) help = help_topic(t);
        ASSERT_NE(help, nullptr) << k.text;
        EXPECT_NE(help->category, HELP_NONE) << k.text;
        ASSERT_NE(help->description, nullptr) << k.text;
        EXPECT_GT(std::strlen(help->description), std::strlen(k.text)) << k.text;
    }
}

// Each category holds a fixed number of topics; a place is used once.
TEST(HelpTopics, PlacesAreUniqueWithinTheirCategory) {
    const int category_size[HELP_CATEGORY_COUNT + 1] = {0, 21, 19, 26, 27, 22, 25, 18, 29, 18};
    std::set<std::pair<int, int>> places;
    std::set<std::string> names;
    for (int i = 0; i < help_topic_count(); i++) {
        const HelpTopic* t = help_topic(i);
        ASSERT_GT(t->category, HELP_NONE) << help_topic_name(i);
        ASSERT_LE(t->category, HELP_CATEGORY_COUNT) << help_topic_name(i);
        EXPECT_GE(t->position, 1) << help_topic_name(i);
        EXPECT_LE(t->position, category_size[t->category]) << help_topic_name(i);
        EXPECT_TRUE(places.insert({t->category, t->position}).second) << help_topic_name(i);
        EXPECT_TRUE(names.insert(help_topic_name(i)).second) << help_topic_name(i);
    }
}

// The whole index: every category's topics, in order, and nothing else.
TEST(HelpTopics, IndexHoldsTheFixedTopicList) {
    const char* const expected[HELP_CATEGORY_COUNT + 1] = {
        "",
        "AUTO CHAIN COMMON CONT DELETE EDIT FIND END HELP LIST LOAD CREATEEXE MERGE NEW RENUM RUN SAVE STOP REM SYSTEM "
        "LLIST",
        "ERROR FOR GOSUB GOTO IF NEXT ON RESUME RETURN TROFF TRON TRACE WHILE WEND ERL ERR VARINFO ARRAYINFO SLEEP",
        "CLEAR DATA DEF DEFDBL DEFI64 DEFINT DEFLNG DEFSNG DEFSTR DIM ERASE OPTION READ RESTORE SWAP CDBL CINT "
        "CSNG CVD CVI CVS MKD$ MKI$ MKS$ VARPTR VARPTR$",
        "ABS ASC ATN CHR$ COS EXP FIX HEX$ INSTR INT LCASE$ UCASE$ LEFT$ LEN LOG MID$ OCT$ RIGHT$ RND SGN SIN "
        "SPACE$ SQR STR$ STRING$ TAN VAL",
        "CLS COLOR CSRLIN INKEY$ INPUT INPUT$ LOCATE POS PRINT SPC TAB TXTWINDOW TXTMAXX TXTMAXY WRITE BEEP PLAY "
        "ON_PLAY SOUND KEY WIDTH LPRINT",
        "APPEND AS BLOAD BSAVE CHDIR CLOSE EOF FIELD DIR FILES GET KILL LOC LOF LSET MKDIR NAME OPEN OUTPUT PUT "
        "RMDIR RSET RESET IOCTL IOCTL$",
        "BITBLT CIRCLE DRAW GRAMAXX GRAMAXY GRAPITCH LINE LOADBMP PAINT POINT PRESET PSET SCREEN SCRNADR VIEW WINDOW "
        "PALETTE PCOPY",
        "CORVALE CORVALEADR DATE$ FREEBOT FREETOP FRE HIMEM LOMEM PEEK POKE PEEK16 PEEK32 PEEK64 POKE16 POKE32 "
        "POKE64 TIME$ TIMER COMMANDLINEARG$ OUT WAIT ENVIRON ENVIRON$ INP ERDEV ERDEV$ STICK STRIG DEF_SEG",
        "AND BASE BREAK ELSE EQV IMP LET MOD NOT OR RANDOMIZE STEP ON_TIMER THEN TO USING XOR ON_KEY",
    };
    std::string listed[HELP_CATEGORY_COUNT + 1];
    int previous = 0;
    for (int i = 0; i < help_topic_count(); i++) {
        int category = help_topic(i)->category;
        ASSERT_GE(category, previous) << help_topic_name(i);
        previous = category;
        std::string name = help_topic_name(i);
        for (char& c : name)
            if (c == ' ') c = '_';
        listed[category] += (listed[category].empty() ? "" : " ") + name;
    }
    for (int c = 1; c <= HELP_CATEGORY_COUNT; c++) EXPECT_EQ(listed[c], expected[c]) << "category " << c;
    EXPECT_EQ(help_topic_count(), 205);
}

TEST(HelpTopics, IndexLinesFitAndTopicsComeInOrder) {
    prepare_test_interpreter();
    record_console();
    // The index is longer than a 48-row screen: a key goes on after the pause.
    push_key(' ', ' ');
    run_statement("HELP", stmt_help);
    ASSERT_FALSE(error_state.error_pending);
    const std::string& text = printed_text();
    EXPECT_NE(text.find("-- press any key --"), std::string::npos);
    size_t start = 0, end;
    while ((end = text.find('\n', start)) != std::string::npos) {
        EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
        start = end + 1;
    }
    // The topics appear in index order, each as a whole word.
    size_t at = 0;
    for (int i = 0; i < help_topic_count(); i++) {
        std::string word = std::string("  ") + help_topic_name(i);
        size_t found = text.find(word, at);
        ASSERT_NE(found, std::string::npos) << help_topic_name(i);
        at = found + word.size();
    }
    EXPECT_NE(text.find("[PROGRAM]\n  AUTO  CHAIN  COMMON  CONT  DELETE  EDIT  FIND  END"), std::string::npos);
}

}  // namespace
