// The key queue: a ring of 511 usable entries under one lock, with an
// auto-reset wake-up. A key source (the headless mode's standard input)
// may refill it on demand when it runs empty.
#include "interp/key_queue.h"

#include "console/console.h"
#include "console/pending_scrolls.h"
#include "console/screen_watch.h"
#include "interp/function_keys.h"

KeyQueue key_queue;
std::atomic<uint32_t> stop_requested{0};
std::atomic<bool> classic_keys{false};

namespace {

// Signals the auto-reset event; the caller holds the lock.
void signal_locked() {
    key_queue.event_signalled = true;
    key_queue.key_event.notify_one();
}

// Takes one entry if there is one; the caller holds the lock.
bool take_locked(uint32_t* entry) {
    if (key_queue.read_index == key_queue.write_index) return false;
    *entry = key_queue.entries[key_queue.read_index];
    key_queue.read_index = (key_queue.read_index + 1) % KEY_QUEUE_SIZE;
    // Several kinds of reader share one auto-reset event: pass it on.
    if (key_queue.read_index != key_queue.write_index) signal_locked();
    uint32_t left = (key_queue.write_index + KEY_QUEUE_SIZE - key_queue.read_index) % KEY_QUEUE_SIZE;
    if (key_queue.running_low && left <= KEY_QUEUE_SIZE / 4) key_queue.running_low();
    return true;
}

}  // namespace

bool stop_is_requested() {
    uint32_t expected = 0;
    // Compare with 0 and exchange 0: a read that never changes the flag.
    return !stop_requested.compare_exchange_strong(expected, 0);
}

void request_stop() {
    stop_requested.exchange(1);
    std::lock_guard<std::mutex> guard(key_queue.lock);
    signal_locked();
}

void push_key(uint16_t code, uint16_t character) {
    std::lock_guard<std::mutex> guard(key_queue.lock);
    uint32_t next = (key_queue.write_index + 1) % KEY_QUEUE_SIZE;
    if (next == key_queue.read_index) return;  // full: the key is dropped
    key_queue.entries[key_queue.write_index] = key_entry(code, character);
    key_queue.write_index = next;
    signal_locked();
}

uint8_t classic_scan_code(uint16_t code) {
    static const uint8_t scan_codes[KEY_F10 + 1] = {
        0, 72, 80, 77, 75, 71, 79, 82, 83, 73, 81, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68,
    };
    return code <= KEY_F10 ? scan_codes[code] : 0;
}

namespace {

bool take_or_wait(uint32_t* entry, KeyWait wait, bool* cursor_shown) {
    for (;;) {
        // A function key's text comes first, except to the break poll,
        // which would keep only one character of it.
        if (wait != KeyWait::BreakOnly && next_typed_key(entry)) return true;
        bool taken;
        {
            std::unique_lock<std::mutex> guard(key_queue.lock);
            taken = take_locked(entry);
            if (!taken && !key_queue.source) {
                if (wait != KeyWait::Block || stop_is_requested()) return false;
                // Only a wait shows the cursor: keys already queued (a
                // paste) go through without it flickering along.
                if (!*cursor_shown) show_key_cursor(key_queue.insert_cursor);
                *cursor_shown = true;
                key_queue.key_event.wait(guard, [] { return key_queue.event_signalled; });
                key_queue.event_signalled = false;
                continue;
            }
        }
        // A key that an event took, or that begins a function key's text,
        // is not given out itself.
        if (taken) {
            if (pass_key(entry)) return true;
            if (wait == KeyWait::BreakOnly) return false;
            continue;
        }
        // The source pushes through push_key, so it is asked without the lock.
        if (wait == KeyWait::Block && stop_is_requested()) return false;
        if (!key_queue.source->fetch(wait)) return false;
    }
}

}  // namespace

// Waiting for keys, or polling for a break: the moment to let the picture
// that the window or terminal copies catch up with the counted scrolls.
bool take_key(uint32_t* entry, KeyWait wait) {
    settle_pixels();
    bool cursor_shown = false;
    bool got = take_or_wait(entry, wait, &cursor_shown);
    if (cursor_shown) hide_key_cursor();
    return got;
}

bool poll_break() {
    if (stop_is_requested()) return true;
    if (key_queue.lookahead == 256) {
        key_queue.lookahead = -1;
        return true;
    }
    uint32_t entry;
    if (!take_key(&entry, KeyWait::BreakOnly)) return false;
    if (key_code(entry) == KEY_ESC) return true;
    if (key_queue.lookahead == -1) {
        key_queue.lookahead = key_char(entry) & 0xFF;
        key_queue.lookahead_code = key_code(entry);
    }
    return false;
}

bool key_waiting() {
    if (key_queue.lookahead >= 0 || function_keys.next) return true;
    for (int attempt = 0; attempt < 2; attempt++) {
        {
            std::lock_guard<std::mutex> guard(key_queue.lock);
            if (key_queue.read_index != key_queue.write_index) return true;
        }
        if (!key_queue.source || !key_queue.source->fetch(KeyWait::AnyNow)) return false;
    }
    return false;
}

int32_t read_key_now() {
    uint16_t code;
    return read_key_code_now(&code);
}

int32_t read_key_code_now(uint16_t* code) {
    *code = 0;
    if (key_queue.lookahead >= 0 && key_queue.lookahead <= 255) {
        int32_t c = key_queue.lookahead;
        *code = key_queue.lookahead_code;
        key_queue.lookahead = -1;
        return c;
    }
    if (key_queue.lookahead == 256) return -1;
    uint32_t entry;
    if (!take_key(&entry, KeyWait::AnyNow)) return -1;
    if (key_code(entry) == KEY_ESC) {
        key_queue.lookahead = 256;
        return -1;
    }
    *code = key_code(entry);
    return key_char(entry) & 0xFF;
}

// Moves the cursor back one cell for Backspace, across the left edge to the
// end of the row above, and blanks the cell.
static void backspace_cell() {
    TextArea a = effective_text_area();
    if (console.cursor_column > a.left) {
        console.cursor_column--;
    } else if (console.cursor_row > a.top) {
        if (console.cursor_row < SHADOW_ROWS) console.continuation[console.cursor_row] = 0;
        console.cursor_row--;
        console.cursor_column = a.right;
    }
    console_put_cell(console.cursor_column, console.cursor_row, ' ');
}

int32_t read_line_simple(char* buffer, int32_t capacity, bool stay) {
    int32_t length = 0;
    for (;;) {
        uint32_t entry;
        if (!take_key(&entry, KeyWait::Block)) return -1;
        uint16_t code = key_code(entry), c = key_char(entry);
        if (code == KEY_ESC) return -1;
        if (code != 0) continue;
        if (c == CHAR_ENTER) {
            if (!stay) console_put_char(13);
            buffer[length] = 0;
            return length;
        }
        if (c == CHAR_BACKSPACE) {
            if (length > 0) {
                backspace_cell();
                length--;
            }
        } else if (c >= 32 && c <= 254 && length < capacity - 1) {
            buffer[length++] = static_cast<char>(c);
            console_put_char(static_cast<uint8_t>(c));
        }
    }
}

bool wait_key_or_break() {
    for (;;) {
        if (poll_break()) return true;
        if (read_key_now() >= 0) return false;
        // Nothing queued: wait for the next key instead of spinning.
        uint32_t entry;
        if (!take_key(&entry, KeyWait::Block)) return true;
        if (key_code(entry) == KEY_ESC) return true;
        return false;
    }
}
