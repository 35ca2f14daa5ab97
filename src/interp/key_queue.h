// The key queue between the window (or the headless key reader) and the
// interpreter, and the four ways the interpreter reads it.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

enum SpecialKey : uint16_t {
    KEY_UP = 1, KEY_DOWN = 2, KEY_RIGHT = 3, KEY_LEFT = 4,
    KEY_HOME = 5, KEY_END = 6, KEY_INSERT = 7, KEY_DELETE = 8,
    // The function keys F1 to F10 are KEY_F1 + 0 to 9. Page Up and Page
    // Down only the classic dialect reads (INKEY$ gives their scan codes);
    // this dialect never sees them.
    KEY_PAGE_UP = 9, KEY_PAGE_DOWN = 10, KEY_F1 = 11, KEY_F10 = 20,
    KEY_ESC = 23,
};
// The classic PC's scan code of a special key, 0 for none.
uint8_t classic_scan_code(uint16_t code);
inline bool is_classic_only_key(uint16_t code) { return code == KEY_PAGE_UP || code == KEY_PAGE_DOWN; }
// Set while the classic dialect is spoken: only then do the window and the
// key readers pass on the keys only it reads. Read by the window thread.
extern std::atomic<bool> classic_keys;
constexpr uint8_t CHAR_BACKSPACE = 8;
constexpr uint8_t CHAR_ENTER = 13;

inline uint32_t key_entry(uint16_t code, uint16_t character) {
    return static_cast<uint32_t>(code) | (static_cast<uint32_t>(character) << 16);
}
inline uint16_t key_code(uint32_t entry) { return entry & 0xFFFF; }
inline uint16_t key_char(uint32_t entry) { return entry >> 16; }

// How a reader wants keys when the queue is empty.
enum class KeyWait {
    Block,      // a line read or a paging wait: wait for a key
    AnyNow,     // INKEY$: a key if one can be had without waiting long
    BreakOnly,  // the break poll: only an Esc may be taken from the source
};

// A source that pushes keys on demand (the headless mode's standard input).
// Returns false when no key can be had now.
struct KeySource {
    virtual bool fetch(KeyWait wait) = 0;
    virtual ~KeySource() = default;
};

constexpr int KEY_QUEUE_SIZE = 512;

struct KeyQueue {
    uint32_t entries[KEY_QUEUE_SIZE];
    uint32_t write_index;
    uint32_t read_index;
    std::mutex lock;
    std::condition_variable key_event;
    bool event_signalled;  // auto-reset: cleared by the waiter it wakes
    int32_t lookahead = -1;  // -1 none; 0..255 a kept character; 256 a break
    uint16_t lookahead_code;  // the special key of a kept character, else 0
    KeySource* source;     // nullptr when a window thread pushes keys
    // Called under the lock when a take leaves a quarter of the queue or
    // less, so that a host with keys waiting (a paste) hands more over as
    // the queue drains rather than at its next display tick. Must be quick.
    void (*running_low)();
    // Interpreter side: a blocking read waits with the insert-mode cursor
    // (the editor sets it), else with the overwrite one.
    bool insert_cursor;
};
extern KeyQueue key_queue;

extern std::atomic<uint32_t> stop_requested;
bool stop_is_requested();
void request_stop();  // sets stop_requested and wakes a waiting reader

void push_key(uint16_t code, uint16_t character);
// Takes the next entry, or returns false. wait decides whether a key source
// may be asked; Block waits until a key or a stop arrives.
bool take_key(uint32_t* entry, KeyWait wait);
bool poll_break();
int32_t read_key_now();
// Whether a key waits to be read, without taking it.
bool key_waiting();
// read_key_now with the special key's code (0 for a character) in *code.
int32_t read_key_code_now(uint16_t* code);
// Enter ends the line with a line end on the console, or, when stay is
// set, leaves the cursor after the typed text.
int32_t read_line_simple(char* buffer, int32_t capacity, bool stay = false);
bool wait_key_or_break();
