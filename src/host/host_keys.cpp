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
    {HostKey::PageUp, KEY_PAGE_UP, 0}, {HostKey::PageDown, KEY_PAGE_DOWN, 0},
    {HostKey::F1, KEY_F1, 0},        {HostKey::F2, KEY_F1 + 1, 0},
    {HostKey::F3, KEY_F1 + 2, 0},    {HostKey::F4, KEY_F1 + 3, 0},
    {HostKey::F5, KEY_F1 + 4, 0},    {HostKey::F6, KEY_F1 + 5, 0},
    {HostKey::F7, KEY_F1 + 6, 0},    {HostKey::F8, KEY_F1 + 7, 0},
    {HostKey::F9, KEY_F1 + 8, 0},    {HostKey::F10, KEY_F10, 0},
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
    int32_t code = code_of_unicode(code_point);
    return code >= 32 ? code : -1;
}
