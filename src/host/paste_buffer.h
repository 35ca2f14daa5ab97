// Keys waiting on the window side to go into the key queue. A paste can be
// far longer than the queue, so its keys wait here and move over as the
// interpreter reads; keys typed meanwhile queue up behind them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct PasteBuffer {
    std::vector<uint32_t> keys;
    size_t next;  // the first key not yet handed over
};

bool paste_pending(const PasteBuffer& paste);
void paste_clear(PasteBuffer& paste);
void paste_append_key(PasteBuffer& paste, uint32_t entry);
// Appends pasted UTF-8 text as keys: a carriage return, a line feed or the
// pair CR LF is one Enter; other characters are kept when the single-byte
// character set has them, printable, and dropped otherwise.
void paste_append_text(PasteBuffer& paste, const char* text, size_t length);
// Hands over at most room keys through push; returns how many.
size_t paste_hand_over(PasteBuffer& paste, size_t room, void (*push)(uint32_t entry));
// Moves waiting keys into the key queue while it is less than half full,
// so that an Esc typed during a long paste always finds room.
void paste_feed_key_queue(PasteBuffer& paste);
