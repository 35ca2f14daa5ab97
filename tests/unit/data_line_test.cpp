// Which program lines are DATA lines, and where their items start.
#include <gtest/gtest.h>

#include "exec/data_read.h"

namespace {

struct Case {
    const char* text;
    uint32_t offset;
};

TEST(DataLine, ItemsStartAfterDataAndOneSpace) {
    const Case cases[] = {
        {"DATA 1,2", 5},
        {"data 1", 5},
        {"  DaTa   x", 7},   // leading blanks skipped; only one space after DATA
        {"\tDATA,1", 5},
        {"DATA", 4},         // no items
        {"DATA:1", 4},       // any character but a letter or digit ends the word
        {"DATAX 1", 0},
        {"DATA1", 0},
        {"X=1: DATA 5", 0},  // DATA after ':' is never read
        {"DAT 1", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(data_offset_of(c.text), c.offset) << c.text;
}

}  // namespace
