// Key events: ON KEY(n) GOSUB binds a key to a handler, KEY(n) ON lets its
// presses fire it, KEY(n) STOP keeps them for later, KEY(n) OFF ignores
// them. A press is taken from the key queue while a program runs (so the
// program never reads it) and fires before the next statement, like a
// timer, through a GOSUB marked with the key's event number.
#include <cstring>

#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/event_timers.h"
#include "exec/run_state.h"
#include "exec/trapping.h"
#include "interp/function_keys.h"
#include "interp/key_queue.h"

namespace {

struct KeyEvent {
    int64_t handler;  // 0: none
    bool on;          // KEY(n) ON
    bool stopped;     // KEY(n) STOP: presses are kept, not fired
    bool in_handler;
    bool pending;
};
KeyEvent key_events[KEY_EVENT_COUNT + 1];  // 1-based

uint32_t key_bit(int key) { return 1u << (PLAY_EVENT + key); }

void update_key_mask(int key) {
    const KeyEvent& e = key_events[key];
    if (e.on && e.handler) armed_event_mask |= key_bit(key);
    else armed_event_mask &= ~key_bit(key);
}

// The event number of a key-queue code, or 0.
int key_of_code(uint16_t code) {
    if (code >= KEY_F1 && code <= KEY_F10) return code - KEY_F1 + 1;
    switch (code) {
    case KEY_UP: return 11;
    case KEY_LEFT: return 12;
    case KEY_RIGHT: return 13;
    case KEY_DOWN: return 14;
    default: return 0;
    }
}

bool trap_key(uint16_t code) {
    if (!run_state.program_running) return false;
    int key = key_of_code(code);
    if (!key) return false;
    KeyEvent& e = key_events[key];
    if (!e.handler || !(e.on || e.stopped)) return false;
    e.pending = true;
    return true;
}

// (n) after KEY: 1 to 14, or -1 after an error.
int key_number(Token*& cursor) {
    if (cursor->kind != '(') { raise_error("Expected ("); return -1; }
    cursor++;
    int64_t n = evaluate_integer(cursor);
    if (error_state.error_pending) return -1;
    if (cursor->kind != ')') { raise_error("Expected )"); return -1; }
    cursor++;
    if (n < 1 || n > KEY_EVENT_COUNT) { raise_error("Illegal function call"); return -1; }
    return static_cast<int>(n);
}

}  // namespace

void install_key_trap() { function_keys.trap = trap_key; }

void stmt_key_event(Token*& cursor) {
    int key = key_number(cursor);
    if (key < 0) return;
    KeyEvent& e = key_events[key];
    if (cursor->kind == KW_ON) {
        e.on = true;
        e.stopped = false;
    } else if (cursor->kind == KW_STOP) {
        e.on = false;
        e.stopped = true;
    } else if (is_ident(cursor, "OFF")) {
        e.on = e.stopped = e.pending = false;
    } else {
        raise_error("Syntax Error");
        return;
    }
    cursor++;
    update_key_mask(key);
}

void on_key_gosub(Token*& cursor) {
    cursor++;
    int key = key_number(cursor);
    if (key < 0) return;
    int64_t line = event_gosub_line(cursor);
    if (line < 0) return;
    key_events[key].handler = line;
    key_events[key].pending = false;
    update_key_mask(key);
}

bool poll_key_events() {
    for (int key = 1; key <= KEY_EVENT_COUNT; key++) {
        KeyEvent& e = key_events[key];
        if (!(armed_event_mask & key_bit(key)) || !e.pending || e.in_handler) continue;
        return fire_event(static_cast<uint8_t>(PLAY_EVENT + key), e.handler, &e.in_handler, &e.pending);
    }
    return false;
}

void clear_key_in_handler(int key) {
    if (key >= 1 && key <= KEY_EVENT_COUNT) key_events[key].in_handler = false;
}

void reset_key_events() {
    std::memset(key_events, 0, sizeof key_events);
    armed_event_mask &= ~KEY_EVENT_BITS;
}
