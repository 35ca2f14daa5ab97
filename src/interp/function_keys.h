// The texts of the function keys F1 to F10, which the keys type wherever
// keys are read, and the hook through which a running program's ON KEY
// traps take keys before anyone reads them.
#pragma once
#include <cstdint>

constexpr int FUNCTION_KEY_COUNT = 10;
constexpr int FUNCTION_KEY_TEXT = 15;  // characters a key may type

struct FunctionKeys {
    char text[FUNCTION_KEY_COUNT][FUNCTION_KEY_TEXT + 1];
    // The text being typed: its next character, or nullptr.
    char typing[FUNCTION_KEY_TEXT + 1];
    const char* next;
    // Given each special key taken from the queue; true when an event took
    // it, so that nobody else sees it.
    bool (*trap)(uint16_t code);
};
extern FunctionKeys function_keys;

// The texts the keys have at start (LIST, RUN and the other commands).
void reset_function_keys();
// A key entry just taken: false when it was trapped or starts typing its
// text (the text's characters then come from next_typed_key).
bool pass_key(uint32_t* entry);
// The next character of a function key's text as a key entry, or false.
bool next_typed_key(uint32_t* entry);
