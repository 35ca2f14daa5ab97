// The window's keys as key-queue entries, free of the window system: the
// window names the key it got, this decides what it means.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/code_page_437.h"

enum class HostKey {
    Other, Escape, Up, Down, Right, Left, Home, End, Insert, Delete,
    PageUp, PageDown, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
    Backspace, Return, F11, V, H, M,
};

enum class KeyAction { None, Push, ToggleFullscreen, Paste };

struct KeyResult {
    KeyAction action;
    uint32_t entry;  // the key-queue entry when action is Push
};

// A key going down, with the Control and Alt keys' state. Printable
// characters come from text input, not from here, except those that
// Control makes of Backspace, H and M. With Alt but not Control held a key
// is a system key: only Alt+Return does anything.
KeyResult key_down_action(HostKey key, bool control, bool alt);

// The character a typed or pasted Unicode code point is stored as: the
// code page 437 byte (32..254) whose glyph shows it, or -1 when the font
// has none in that range.
int32_t single_byte_from_unicode(uint32_t code_point);
