// The full-screen line editor of the direct loop.
#pragma once
#include <cstdint>

// Edits on the screen until Enter (returns the length of the logical line
// read back from the shadow text) or Esc / a stop (returns -1).
int32_t edit_line(char* buffer, int32_t capacity);

// Called with each line the editor returns (the headless transcript).
extern void (*entered_line_hook)(const char* text, int32_t length);
// Called with each key the editor takes (a terminal mirrors the typing).
extern void (*editor_key_hook)(uint32_t entry);

extern bool insert_mode;
