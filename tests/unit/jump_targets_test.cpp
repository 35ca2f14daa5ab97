// Noted jump targets: kept for cached tokens only, and forgotten by every
// change of the program, which moves line indexes.
#include <gtest/gtest.h>

#include <cstring>

#include "exec/jump_targets.h"
#include "exec/run_state.h"
#include "program/program_store.h"
#include "test_support.h"

namespace {

void store(uint32_t number, const char* text) {
    store_line(number, text, static_cast<uint32_t>(std::strlen(text)));
}

// The cached tokens of the line with that number.
Token* cached_tokens(uint32_t number) {
    uint32_t index;
    if (!find_line(number, &index)) return nullptr;
    prepare_line(static_cast<int32_t>(index));
    return line_index[index].token_cache;
}

TEST(JumpTargets, NotedForCachedTokensUntilTheProgramChanges) {
    prepare_test_interpreter();
    store(10, "GOTO 30");
    store(20, "GOSUB 30");
    store(30, "END");
    Token* go_to = cached_tokens(10);
    Token* go_sub = cached_tokens(20);
    ASSERT_NE(go_to, nullptr);
    ASSERT_NE(go_sub, nullptr);

    int32_t line = -1;
    EXPECT_FALSE(known_jump(go_to, &line));
    note_jump(go_to, 2);
    note_jump(go_sub, 1);
    ASSERT_TRUE(known_jump(go_to, &line));
    EXPECT_EQ(line, 2);
    ASSERT_TRUE(known_jump(go_sub, &line));
    EXPECT_EQ(line, 1);
    EXPECT_FALSE(known_jump(go_to + 1, &line));  // the literal has a slot of its own

    // A new line moves the target's index: every note goes with the caches.
    store(5, "REM");
    EXPECT_FALSE(known_jump(go_to, &line));
    EXPECT_FALSE(known_jump(go_sub, &line));
    // Tokens cached again may take the same addresses: still nothing noted.
    EXPECT_FALSE(known_jump(cached_tokens(10), &line));
}

TEST(JumpTargets, TokensOutsideTheCachesAreNeverNoted) {
    prepare_test_interpreter();
    Token direct[2] = {};
    direct[0].kind = KW_GOTO;
    note_jump(&direct[0], 7);
    int32_t line = -1;
    EXPECT_FALSE(known_jump(&direct[0], &line));
    EXPECT_EQ(line, -1);
}

}  // namespace
