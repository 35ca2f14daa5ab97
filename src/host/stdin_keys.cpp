// Bytes to keys: printable bytes are characters, LF / CR / CR LF is Enter,
// 0x08 and 0x7F Backspace, whole ESC [ and ESC O sequences the cursor and
// editing keys (other sequences are dropped), and an ESC not followed by
// '[' or 'O' the break key. Other bytes are ignored.
#include "host/stdin_keys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/stdin_bytes.h"

StdinKeys::StdinKeys(int fd, bool interactive) : fd_(fd), interactive_(interactive) {}

bool StdinKeys::read_more(bool wait) {
    if (at_end_) return false;
    if (head_ > 0) {
        std::memmove(buffer_, buffer_ + head_, static_cast<size_t>(tail_ - head_));
        tail_ -= head_;
        head_ = 0;
    }
    if (tail_ == static_cast<int>(sizeof buffer_)) return false;
    if (!wait && !input_ready(fd_, 0)) return false;
    int64_t n = input_read(fd_, buffer_ + tail_, sizeof buffer_ - static_cast<size_t>(tail_));
    if (n <= 0) {
        at_end_ = true;
        return false;
    }
    tail_ += static_cast<int>(n);
    return true;
}

bool StdinKeys::input_within(int milliseconds) { return input_ready(fd_, milliseconds); }

namespace {

// Byte classes of a control sequence (ECMA-48): parameters, intermediates,
// and the final byte that ends it.
bool is_parameter(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool is_final(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// Longer sequences are no key anyone sends: dropped without waiting for more.
constexpr int MAX_SEQUENCE = 32;

// The key a sequence names by its final byte and first parameter, or 0.
// Modifier parameters after ';' do not change the key: Ctrl+Up is Up.
int any_sequence_key(unsigned char final_byte, int first_parameter) {
    switch (final_byte) {
    case 'A': return KEY_UP;
    case 'B': return KEY_DOWN;
    case 'C': return KEY_RIGHT;
    case 'D': return KEY_LEFT;
    case 'H': return KEY_HOME;
    case 'F': return KEY_END;
    case 'P': case 'Q': case 'R': case 'S': return KEY_F1 + (final_byte - 'P');  // ESC O P: F1 to F4
    case '~': break;
    default: return 0;
    }
    switch (first_parameter) {
    case 1: return KEY_HOME;
    case 2: return KEY_INSERT;
    case 3: return KEY_DELETE;
    case 4: return KEY_END;
    case 5: return KEY_PAGE_UP;
    case 6: return KEY_PAGE_DOWN;
    case 11: case 12: case 13: case 14: case 15: return KEY_F1 + (first_parameter - 11);
    case 17: case 18: case 19: case 20: case 21: return KEY_F1 + 5 + (first_parameter - 17);
    default: return 0;
    }
}

// The keys only the classic dialect reads are dropped while it is not spoken.
int sequence_key(unsigned char final_byte, int first_parameter) {
    int key = any_sequence_key(final_byte, first_parameter);
    return is_classic_only_key(static_cast<uint16_t>(key)) && !classic_keys.load() ? 0 : key;
}

// The sequence after ESC '[' or ESC 'O' up to its final byte: the key it
// names, 0 for one that is dropped, -1 when it is not complete yet. A byte
// that cannot be part of a sequence (an Enter after a cut-off ESC '[')
// ends it unread.
int sequence_after_introducer(const unsigned char* s, int available, int* used) {
    int first_parameter = 0;
    bool in_first = true;
    for (int i = 0; i < available; i++) {
        unsigned char c = s[i];
        if (is_final(c)) {
            *used = i + 1;
            return sequence_key(c, first_parameter);
        }
        if (!is_parameter(c) && !is_intermediate(c)) {
            *used = i;
            return 0;
        }
        if (i + 1 == MAX_SEQUENCE) {
            *used = i + 1;
            return 0;
        }
        if (in_first && c >= '0' && c <= '9') first_parameter = std::min(first_parameter * 10 + (c - '0'), 10000);
        else in_first = false;
    }
    return -1;
}

}  // namespace

StdinKeys::Decode StdinKeys::decode(uint32_t* entry, int* used) {
    int available = tail_ - head_;
    const unsigned char* s = buffer_ + head_;
    if (available == 0) return Decode::NeedMore;
    unsigned char c = s[0];
    *used = 1;
    bool was_cr = after_cr_;
    after_cr_ = c == '\r';
    if (c == 27) {
        // At a terminal an ESC with nothing after it for a moment is Esc.
        bool complete = at_end_ || (interactive_ && !input_within(30));
        if (available < 2) return complete ? (*entry = key_entry(KEY_ESC, 0), Decode::Key) : Decode::NeedMore;
        if (s[1] != '[' && s[1] != 'O') { *entry = key_entry(KEY_ESC, 0); return Decode::Key; }
        int n = 0;
        int key = sequence_after_introducer(s + 2, available - 2, &n);
        if (key < 0) {
            if (!complete) return Decode::NeedMore;
            *used = available;
            return Decode::Nothing;
        }
        *used = 2 + n;
        if (key == 0) return Decode::Nothing;
        *entry = key_entry(static_cast<uint16_t>(key), 0);
        return Decode::Key;
    }
    if (c == '\n' && was_cr) return Decode::Nothing;
    if (c == '\n' || c == '\r') { *entry = key_entry(0, 13); return Decode::Key; }
    if (c == 8 || c == 127) { *entry = key_entry(0, 8); return Decode::Key; }
    if ((c >= 0x20 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE)) { *entry = key_entry(0, c); return Decode::Key; }
    return Decode::Nothing;
}

bool StdinKeys::fetch(KeyWait wait) {
    // A line read waits; INKEY$ waits too when the input is a file or a pipe,
    // so that piped sessions are repeatable; the break poll never waits.
    bool may_wait = wait == KeyWait::Block || (wait == KeyWait::AnyNow && !interactive_);
    if (may_wait) std::fflush(stdout);
    for (;;) {
        uint32_t entry = 0;
        int used = 0;
        bool after_cr = after_cr_;
        Decode d = decode(&entry, &used);
        if (d == Decode::NeedMore) {
            bool was_at_end = at_end_;
            if (read_more(may_wait)) continue;
            // The input just ended: what is left (a final ESC) is complete now.
            if (at_end_ && !was_at_end && head_ < tail_) continue;
            if (at_end_ && wait == KeyWait::Block) request_stop();
            return false;
        }
        if (d == Decode::Nothing) { head_ += used; continue; }
        if (wait == KeyWait::BreakOnly && key_code(entry) != KEY_ESC) {
            after_cr_ = after_cr;  // not consumed: decoded again next time
            return false;
        }
        head_ += used;
        push_key(key_code(entry), key_char(entry));
        return true;
    }
}
