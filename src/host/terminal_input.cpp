#include "host/terminal_input.h"

#include <cstring>

#include "host/host_keys.h"

namespace {

const char paste_begin[] = "\033[200~";
const char paste_end[] = "\033[201~";
constexpr size_t MARKER_LENGTH = 6;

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
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (c == 27) {
            if (starts_with(data, i, paste_begin, MARKER_LENGTH) || starts_with(data, i, paste_end, MARKER_LENGTH)) {
                in_paste_ = data[i + 4] == '0';
                i += MARKER_LENGTH;
                continue;
            }
            if (!final && (may_become(data, i, paste_begin) || may_become(data, i, paste_end))) break;
            i++;
            if (in_paste_) continue;  // pasted control codes are dropped
            typed.push_back(static_cast<char>(c));
            bool sequence = i < data.size() && (data[i] == '[' || data[i] == 'O');
            if (!sequence) paste_clear(paste);
            continue;
        }
        size_t n = c < 0x80 ? 1 : sequence_length(c);
        if (data.size() - i < n && !final) break;
        if (in_paste_) {
            size_t end = i;
            while (end < data.size() && data[end] != 27) end++;
            // A character cut off at the end waits for its other bytes.
            size_t cut = end;
            if (end == data.size() && !final) {
                size_t lead = end;
                while (lead > i && (static_cast<unsigned char>(data[lead - 1]) & 0xC0) == 0x80 && end - lead < 3) lead--;
                if (lead > i && sequence_length(static_cast<unsigned char>(data[lead - 1])) > end - lead + 1) cut = lead - 1;
            }
            paste_append_text(paste, data.data() + i, cut - i);
            i = cut;
            if (cut < end) break;
            continue;
        }
        if (c < 0x80) {
            typed.push_back(static_cast<char>(c));
            i++;
            continue;
        }
        uint32_t code_point;
        i += decode_utf8(data.data() + i, data.size() - i, &code_point);
        int32_t byte = single_byte_from_unicode(code_point);
        if (byte >= 0) typed.push_back(static_cast<char>(byte));
    }
    held_ = data.substr(i);
}
