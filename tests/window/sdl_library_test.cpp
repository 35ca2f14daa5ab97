// The window library's loader: all of the table or nothing. One test, as
// the loader keeps the first library it opens for the rest of the process.
#include <gtest/gtest.h>

#include "host/sdl/sdl_library.h"

namespace {

bool table_empty() {
    bool empty = true;
#define CHECK_EMPTY(name) empty = empty && sdl.name == nullptr;
    CORVALE_SDL_FUNCTIONS(CHECK_EMPTY)
#undef CHECK_EMPTY
    return empty;
}

bool table_complete() {
    bool complete = true;
#define CHECK_SET(name) complete = complete && sdl.name != nullptr;
    CORVALE_SDL_FUNCTIONS(CHECK_SET)
#undef CHECK_SET
    return complete;
}

}  // namespace

TEST(SdlLibrary, LoadsWholeOrNotAtAll) {
    EXPECT_FALSE(load_sdl_library("libcorvale-no-such-library.so.0"));
    EXPECT_TRUE(table_empty());
    // A library that exists but has none of SDL's functions.
    EXPECT_FALSE(load_sdl_library("libz.so.1"));
    EXPECT_TRUE(table_empty());

    ASSERT_TRUE(load_sdl_library()) << "the system's " << sdl_library_file;
    EXPECT_TRUE(table_complete());
    EXPECT_TRUE(load_sdl_library());
    EXPECT_STREQ(sdl.GetError(), "");
}
