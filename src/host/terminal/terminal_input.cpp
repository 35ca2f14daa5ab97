#include "host/terminal/terminal_input.h"

#include <cstring>

#include "host/host_keys.h"

namespace {

const char paste_begin[] = "\033[200~";
const char paste_end[] = "\033[201~";
constexpr size_t MARKER_LENGTH = 6;
constexpr unsigned char CTRL_C = 3;

bool starts_with(const std::string& data, size_t at, const char* marker, size_t length) {
    return data.size() - at >= length && data.compare(at, length, marker, length) == 0;
}

// True when the rest of data could still grow into marker.
bool may_become(const std::string& data, size_t at, const char* marker) {
    size_t rest = data.size() - at;
    return rest < MARKER_LENGTH && data.compare(at, rest, marker, rest) == 0;
}

// Bytes in the UTF-8 sequence that lead begins (1 for a stray byte).
size_t sequence_length(unsigned char lead) {
    if (lead >= 0xC0 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    return 1;
}

}  // namespace

void TerminalInput::feed(const char* bytes, size_t length, std::string& typed, PasteBuffer& paste) {
    std::string data = held_;
    held_.clear();
    data.append(bytes, length);
    split(data, false, typed, paste);
}

void TerminalInput::flush(std::string& typed, PasteBuffer& paste) {
    std::string data = held_;
    held_.clear();
    split(data, true, typed, paste);
}

void TerminalInput::split(const std::string& data, bool final, std::string& typed, PasteBuffer& paste) {
    size_t i = 0;
    while (i < data.size()) {
        size_t used = data[i] == 27 ? take_escape(data, i, final, typed, paste)
                      : in_paste_   ? take_pasted(data, i, final, paste)
                                    : take_typed(data, i, final, typed);
        if (used == 0) break;  // may still grow into something longer: held
        i += used;
    }
    held_ = data.substr(i);
}

size_t TerminalInput::take_escape(const std::string& data, size_t at, bool final, std::string& typed,
                                  PasteBuffer& paste) {
    if (starts_with(data, at, paste_begin, MARKER_LENGTH) || starts_with(data, at, paste_end, MARKER_LENGTH)) {
        in_paste_ = data[at + 4] == '0';
        return MARKER_LENGTH;
    }
    if (!final && (may_become(data, at, paste_begin) || may_become(data, at, paste_end))) return 0;
    if (in_paste_) return 1;  // pasted control codes are dropped
    typed.push_back('\033');
    // The key decoder takes what follows; an ESC that begins no sequence is
    // the Esc key, which throws away what is left of a paste.
    bool sequence = at + 1 < data.size() && (data[at + 1] == '[' || data[at + 1] == 'O');
    if (!sequence) paste_clear(paste);
    return 1;
}

size_t TerminalInput::take_pasted(const std::string& data, size_t at, bool final, PasteBuffer& paste) {
    size_t end = at;
    while (end < data.size() && data[end] != 27) end++;
    // A character cut off at the end of what came waits for its other bytes,
    // and a CR for a LF that would make the pair one line end.
    if (end == data.size() && !final) {
        size_t lead = end;
        while (lead > at && end - lead < 3 && (static_cast<unsigned char>(data[lead - 1]) & 0xC0) == 0x80) lead--;
        if (lead > at && sequence_length(static_cast<unsigned char>(data[lead - 1])) > end - lead + 1) end = lead - 1;
        else if (data[end - 1] == '\r') end--;
    }
    paste_append_text(paste, data.data() + at, end - at);
    return end - at;
}

size_t TerminalInput::take_typed(const std::string& data, size_t at, bool final, std::string& typed) {
    unsigned char c = static_cast<unsigned char>(data[at]);
    if (c == CTRL_C) {
        close_typed_ = true;
        return 1;
    }
    if (c < 0x80) {
        typed.push_back(static_cast<char>(c));
        return 1;
    }
    if (data.size() - at < sequence_length(c) && !final) return 0;
    uint32_t code_point;
    size_t used = decode_utf8(data.data() + at, data.size() - at, &code_point);
    int32_t byte = single_byte_from_unicode(code_point);
    if (byte >= 0) typed.push_back(static_cast<char>(byte));
    return used;
}
