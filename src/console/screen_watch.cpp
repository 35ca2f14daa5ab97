#include "console/screen_watch.h"

#include "console/console.h"

std::atomic<uint32_t> screen_changes{0};

namespace {

// One word, so that a host never reads a cursor half moved: the colour in
// bits 0..23, the column in 24..31, the row in 32..39, the shape above.
std::atomic<uint64_t> cursor_state{0};

void publish(uint64_t state) {
    if (cursor_state.load(std::memory_order_relaxed) == state) return;
    cursor_state.store(state, std::memory_order_relaxed);
    note_screen_change();
}

}  // namespace

void show_key_cursor(bool insert_shape) {
    CursorShape shape = insert_shape ? CursorShape::HalfBlock : CursorShape::Underline;
    uint64_t column = console.cursor_column < SHADOW_COLUMNS ? console.cursor_column : SHADOW_COLUMNS - 1;
    uint64_t row = console.cursor_row < SHADOW_ROWS ? console.cursor_row : SHADOW_ROWS - 1;
    publish((console.foreground & 0xFFFFFF) | column << 24 | row << 32 | static_cast<uint64_t>(shape) << 40);
}

void hide_key_cursor() { publish(0); }

uint64_t key_cursor_state() { return cursor_state.load(std::memory_order_acquire); }

KeyCursor unpack_key_cursor(uint64_t state) {
    return {static_cast<CursorShape>((state >> 40) & 3), static_cast<uint32_t>((state >> 24) & 0xFF),
            static_cast<uint32_t>((state >> 32) & 0xFF), static_cast<uint32_t>(state & 0xFFFFFF)};
}

KeyCursor key_cursor() { return unpack_key_cursor(key_cursor_state()); }
