// What HELP knows of a name: its category, its place in the index and its
// one-line description. Keyword and built-in entries carry one each.
#pragma once
#include <cstdint>

enum HelpCategory : uint8_t {
    HELP_NONE = 0,  // not a topic
    HELP_PROGRAM, HELP_FLOW, HELP_DATA, HELP_FUNCTIONS, HELP_IO,
    HELP_FILES, HELP_GRAPHICS, HELP_SYSTEM, HELP_SYNTAX,
};
constexpr int HELP_CATEGORY_COUNT = 9;

struct HelpTopic {
    HelpCategory category = HELP_NONE;
    uint8_t position = 0;             // 1-based place within the category
    const char* description = nullptr;
};
