#include "host/host_keys.h"

#include "host/code_page_unicode.h"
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
};

KeyResult push(uint16_t code, uint16_t character) {
    return {KeyAction::Push, key_entry(code, character)};
}

}  // namespace

KeyResult key_down_action(HostKey key, bool control, bool alt) {
    if (alt && !control)
        return key == HostKey::Return ? KeyResult{KeyAction::ToggleFullscreen, 0} : KeyResult{KeyAction::None, 0};
    for (const NamedEntry& n : named_keys)
        if (n.key == key) return push(n.code, n.character);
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
    int32_t code = code_of_unicode(code_point);
    return code >= 32 ? code : -1;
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
