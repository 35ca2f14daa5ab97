#include "host/host_keys.h"

#include "interp/key_queue.h"

namespace {

struct NamedEntry {
    HostKey key;
    uint16_t code;
    uint16_t character;
};

// Keys that stand for themselves whatever the modifiers.
const NamedEntry named_keys[] = {
    {HostKey::Escape, KEY_ESC, 0},   {HostKey::Up, KEY_UP, 0},
    {HostKey::Down, KEY_DOWN, 0},    {HostKey::Right, KEY_RIGHT, 0},
    {HostKey::Left, KEY_LEFT, 0},    {HostKey::Home, KEY_HOME, 0},
    {HostKey::End, KEY_END, 0},      {HostKey::Insert, KEY_INSERT, 0},
    {HostKey::Delete, KEY_DELETE, 0},
    {HostKey::PageUp, KEY_PAGE_UP, 0}, {HostKey::PageDown, KEY_PAGE_DOWN, 0},
    {HostKey::F1, KEY_F1, 0},        {HostKey::F2, KEY_F1 + 1, 0},
    {HostKey::F3, KEY_F1 + 2, 0},    {HostKey::F4, KEY_F1 + 3, 0},
    {HostKey::F5, KEY_F1 + 4, 0},    {HostKey::F6, KEY_F1 + 5, 0},
    {HostKey::F7, KEY_F1 + 6, 0},    {HostKey::F8, KEY_F1 + 7, 0},
    {HostKey::F9, KEY_F1 + 8, 0},    {HostKey::F10, KEY_F10, 0},
};

// Windows-1252 bytes 0x80..0x9F by Unicode code point; 0 where the code
// page leaves the byte undefined.
const uint16_t cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

KeyResult push(uint16_t code, uint16_t character) {
    return {KeyAction::Push, key_entry(code, character)};
}

}  // namespace

KeyResult key_down_action(HostKey key, bool control, bool alt) {
    if (alt && !control)
        return key == HostKey::Return ? KeyResult{KeyAction::ToggleFullscreen, 0} : KeyResult{KeyAction::None, 0};
    for (const NamedEntry& n : named_keys) {
        if (n.key != key) continue;
        if (is_classic_only_key(n.code) && !classic_keys.load()) return {KeyAction::None, 0};
        return push(n.code, n.character);
    }
    switch (key) {
    case HostKey::F11:
        return {KeyAction::ToggleFullscreen, 0};
    case HostKey::V:
        return {control ? KeyAction::Paste : KeyAction::None, 0};
    // The characters Control makes: Control+Return is a line feed (no key),
    // Control+Backspace is 127 (a printable code), Control+H a backspace and
    // Control+M a return.
    case HostKey::Return:
        return control ? KeyResult{KeyAction::None, 0} : push(0, CHAR_ENTER);
    case HostKey::Backspace:
        if (!control) return push(0, CHAR_BACKSPACE);
        return alt ? KeyResult{KeyAction::None, 0} : push(0, 127);
    case HostKey::H:
        return control && !alt ? push(0, CHAR_BACKSPACE) : KeyResult{KeyAction::None, 0};
    case HostKey::M:
        return control && !alt ? push(0, CHAR_ENTER) : KeyResult{KeyAction::None, 0};
    default:
        return {KeyAction::None, 0};
    }
}

int32_t single_byte_from_unicode(uint32_t code_point) {
    if (code_point >= 32 && code_point <= 0x7F) return static_cast<int32_t>(code_point);
    if (code_point >= 0xA0 && code_point <= 254) return static_cast<int32_t>(code_point);
    if (code_point < 0x100) return -1;
    for (int i = 0; i < 32; i++)
        if (cp1252_high[i] == code_point) return 0x80 + i;
    return -1;
}

size_t decode_utf8(const char* text, size_t length, uint32_t* code_point) {
    const uint8_t* s = reinterpret_cast<const uint8_t*>(text);
    uint8_t lead = s[0];
    size_t need;
    uint32_t value, minimum;
    if (lead < 0x80) {
        *code_point = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        need = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        *code_point = 0xFFFD;
        return 1;
    }
    for (size_t i = 1; i <= need; i++) {
        if (i >= length || (s[i] & 0xC0) != 0x80) {
            *code_point = 0xFFFD;
            return i;
        }
        value = (value << 6) | (s[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
    *code_point = value;
    return need + 1;
}
