// FILES wildcard patterns: ? and * with backtracking, letters folded to
// upper case, and the "*.*" tail that also takes names without a dot.
#include <gtest/gtest.h>

#include "files/wildcard.h"

namespace {

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

const WildcardCase cases[] = {
    {"*", "anything.txt", true},
    {"*.BAS", "game.bas", true},
    {"*.bas", "GAME.BAS", true},
    {"*.BAS", "game.basic", false},
    {"*.BAS", "bas", false},
    {"*.*", "README", true},
    {"*.*", "a.b.c", true},
    {"A*.*", "A", true},
    {"A*.*", "B.TXT", false},
    {"?.bas", "n.bas", true},
    {"?.bas", "nn.bas", false},
    {"g?me*", "GAME", true},
    {"a*b*c", "aXbYbZc", true},
    {"a*b*c", "aXbYbZ", false},
    {"**x", "abx", true},
    {"*x*y", "xaxby", true},
    {"abc", "ab", false},
    {"ab", "abc", false},
    {"[a]", "[A]", true},
    {"*.t?t", "notes.txt", true},
    {"*.t?t", "notes.tx", false},
};

TEST(Wildcard, MatchesTheTableOfCases) {
    for (const WildcardCase& c : cases)
        EXPECT_EQ(match_wildcard(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

}  // namespace
