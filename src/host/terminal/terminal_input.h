// What a terminal sends, split before the key decoder sees it: pasted text
// (between the bracketed-paste markers) goes to the paste buffer, so it is
// handed over as the key queue makes room, like the window's paste; typed
// UTF-8 characters become the single-byte characters the keys carry.
#pragma once
#include <cstddef>
#include <string>

#include "host/paste_buffer.h"

class TerminalInput {
public:
    // Takes bytes read from the terminal: typed bytes are appended to
    // typed, pasted text to paste. A lone Esc drops what is left of a paste.
    void feed(const char* bytes, size_t length, std::string& typed, PasteBuffer& paste);
    // Nothing more came for a while: bytes held back because they might
    // begin a paste marker or a character are taken as they stand.
    void flush(std::string& typed, PasteBuffer& paste);
    bool holding() const { return !held_.empty(); }
    bool in_paste() const { return in_paste_; }
    // A paste whose end marker never came (the terminal lost it): what
    // follows is typed again, and Esc breaks again.
    void end_paste() { in_paste_ = false; }
    // Ctrl+C was typed: the session is asked to end, as closing the window
    // does. (The terminal gives it as a byte, not as a signal.)
    bool close_typed() const { return close_typed_; }

private:
    // Each take_ function returns the bytes it used, 0 to hold the rest.
    void split(const std::string& data, bool final, std::string& typed, PasteBuffer& paste);
    size_t take_escape(const std::string& data, size_t at, bool final, std::string& typed, PasteBuffer& paste);
    size_t take_pasted(const std::string& data, size_t at, bool final, PasteBuffer& paste);
    size_t take_typed(const std::string& data, size_t at, bool final, std::string& typed);
    std::string held_;
    bool in_paste_ = false;
    bool close_typed_ = false;
};
