// Function keys type their texts one character at a time, as if typed.
#include "interp/function_keys.h"

#include <cstring>

#include "interp/key_queue.h"
#include "program/dialect.h"

FunctionKeys function_keys;

namespace {

// The classic assignments; "\r" is the Enter that ends a command.
const char* const start_texts[FUNCTION_KEY_COUNT] = {
    "LIST ", "RUN\r", "LOAD\"", "SAVE\"", "CONT\r", ",\"LPT1:\"\r", "TRON\r", "TROFF\r", "KEY ", "SCREEN 0,0,0\r",
};

}  // namespace

void reset_function_keys() {
    for (int i = 0; i < FUNCTION_KEY_COUNT; i++) std::strcpy(function_keys.text[i], start_texts[i]);
    function_keys.next = nullptr;
}

bool next_typed_key(uint32_t* entry) {
    const char* p = function_keys.next;
    if (!p) return false;
    *entry = key_entry(0, static_cast<uint8_t>(*p));
    function_keys.next = p[1] ? p + 1 : nullptr;
    return true;
}

bool pass_key(uint32_t* entry) {
    uint16_t code = key_code(*entry);
    if (code == 0 || code == KEY_ESC) return true;
    if (function_keys.trap && function_keys.trap(code)) return false;
    if (code < KEY_F1 || code > KEY_F10) return true;
    const char* text = function_keys.text[code - KEY_F1];
    // A key without a text is nothing here; the classic dialect gives it
    // to INKEY$ as the key it is (CHR$(0) and its scan code).
    if (!*text) return classic_mode;
    std::strcpy(function_keys.typing, text);
    function_keys.next = function_keys.typing;
    return false;
}
