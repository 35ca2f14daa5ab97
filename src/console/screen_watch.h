// What a host needs to show the screen without comparing it: a count the
// interpreter thread moves on at every drawing, clear and scroll, and the
// key cursor, which the host draws onto its own copy of the picture while a
// key is awaited. The framebuffer a program reads never holds the cursor.
#pragma once
#include <atomic>
#include <cstdint>

extern std::atomic<uint32_t> screen_changes;

// Called after the pixels have been written, so that a host that sees the
// new count also sees them. Only the interpreter thread writes the count,
// so a plain load and store do (no locked increment in drawing loops).
inline void note_screen_change() {
    screen_changes.store(screen_changes.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

enum class CursorShape : uint8_t { Hidden, Underline, HalfBlock };

struct KeyCursor {
    CursorShape shape;
    uint32_t column, row;  // the console cursor's cell
    uint32_t colour;       // the console's foreground while the key is awaited
};

// Shows the key cursor at the console cursor (a half-height block for the
// editor's insert mode, else an underline), or hides it.
void show_key_cursor(bool insert_shape);
void hide_key_cursor();
// The key cursor as the host should draw it; any thread.
KeyCursor key_cursor();
// The packed form, for a host that only wants to know whether it changed.
uint64_t key_cursor_state();
KeyCursor unpack_key_cursor(uint64_t state);
