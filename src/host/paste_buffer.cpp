#include "host/paste_buffer.h"

#include "host/host_keys.h"
#include "interp/key_queue.h"

bool paste_pending(const PasteBuffer& paste) { return paste.next < paste.keys.size(); }

void paste_clear(PasteBuffer& paste) {
    paste.keys.clear();
    paste.next = 0;
}

void paste_append_key(PasteBuffer& paste, uint32_t entry) { paste.keys.push_back(entry); }

void paste_append_text(PasteBuffer& paste, const char* text, size_t length) {
    size_t i = 0;
    while (i < length) {
        uint32_t c;
        i += decode_utf8(text + i, length - i, &c);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i < length && text[i] == '\n') i++;
            paste.keys.push_back(key_entry(0, CHAR_ENTER));
            continue;
        }
        int32_t byte = single_byte_from_unicode(c);
        if (byte >= 0) paste.keys.push_back(key_entry(0, static_cast<uint16_t>(byte)));
    }
}

size_t paste_hand_over(PasteBuffer& paste, size_t room, void (*push)(uint32_t entry)) {
    size_t count = 0;
    while (count < room && paste_pending(paste)) {
        push(paste.keys[paste.next++]);
        count++;
    }
    if (!paste_pending(paste)) paste_clear(paste);
    return count;
}

namespace {

constexpr uint32_t PASTE_QUEUE_LIMIT = KEY_QUEUE_SIZE / 2;

uint32_t queued_keys() {
    std::lock_guard<std::mutex> guard(key_queue.lock);
    return (key_queue.write_index + KEY_QUEUE_SIZE - key_queue.read_index) % KEY_QUEUE_SIZE;
}

void push_entry(uint32_t entry) { push_key(key_code(entry), key_char(entry)); }

}  // namespace

void paste_feed_key_queue(PasteBuffer& paste) {
    if (!paste_pending(paste)) return;
    uint32_t queued = queued_keys();
    if (queued >= PASTE_QUEUE_LIMIT) return;
    paste_hand_over(paste, PASTE_QUEUE_LIMIT - queued, push_entry);
}
