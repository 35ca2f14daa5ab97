// Keys, characters and paste into the key queue. The cursor and editing
// keys come from key-down messages; everything that types a character
// (Backspace, Return, Control+H, Control+M and Control+Backspace included)
// comes from the character messages Windows makes of them. While pasted
// keys wait on the window side, keys typed meanwhile queue up behind them
// so the order holds; Esc goes straight through and drops what is left of
// a paste.
#include <atomic>
#include <string>

#include "host/host_keys.h"
#include "host/win32/win32_host.h"
#include "interp/key_queue.h"

namespace {

HostKey host_key_of(WPARAM key) {
    switch (key) {
    case VK_ESCAPE: return HostKey::Escape;
    case VK_UP: return HostKey::Up;
    case VK_DOWN: return HostKey::Down;
    case VK_RIGHT: return HostKey::Right;
    case VK_LEFT: return HostKey::Left;
    case VK_HOME: return HostKey::Home;
    case VK_END: return HostKey::End;
    case VK_INSERT: return HostKey::Insert;
    case VK_DELETE: return HostKey::Delete;
    case VK_PRIOR: return HostKey::PageUp;
    case VK_NEXT: return HostKey::PageDown;
    case VK_F11: return HostKey::F11;
    case VK_F1: return HostKey::F1;
    case VK_F2: return HostKey::F2;
    case VK_F3: return HostKey::F3;
    case VK_F4: return HostKey::F4;
    case VK_F5: return HostKey::F5;
    case VK_F6: return HostKey::F6;
    case VK_F7: return HostKey::F7;
    case VK_F8: return HostKey::F8;
    case VK_F9: return HostKey::F9;
    case VK_F10: return HostKey::F10;
    case 'V': return HostKey::V;
    default:
        return HostKey::Other;
    }
}

void push_entry(uint32_t entry) { push_key(key_code(entry), key_char(entry)); }

void deliver(uint32_t entry) {
    if (paste_pending(win32_host.paste)) paste_append_key(win32_host.paste, entry);
    else push_entry(entry);
}

// The clipboard's Unicode text as UTF-8, the paste buffer's input.
std::string clipboard_text() {
    std::string text;
    if (!OpenClipboard(win32_host.window)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
            if (n > 1) {
                text.resize(static_cast<size_t>(n));
                WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), n, nullptr, nullptr);
                text.resize(static_cast<size_t>(n - 1));
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void start_paste() {
    std::string text = clipboard_text();
    paste_append_text(win32_host.paste, text.data(), text.size());
    feed_paste();
}

// Set while a paste feed has been asked of the window thread and not yet
// done, so that a draining queue asks once.
std::atomic<bool> feed_posted{false};

}  // namespace

void feed_paste() {
    feed_posted = false;
    paste_feed_key_queue(win32_host.paste);
    win32_host.paste_waiting = paste_pending(win32_host.paste);
}

void keys_running_low() {
    if (!win32_host.paste_waiting || feed_posted.exchange(true)) return;
    if (!PostMessageW(win32_host.window, PASTE_FEED, 0, 0)) feed_posted = false;
}

bool handle_key_down(WPARAM key, bool repeat) {
    HostKey host_key = host_key_of(key);
    if (host_key == HostKey::Other) return false;
    bool control = GetKeyState(VK_CONTROL) < 0;
    KeyResult r = key_down_action(host_key, control, false);
    switch (r.action) {
    case KeyAction::Push:
        if (key_code(r.entry) == KEY_ESC) {
            paste_clear(win32_host.paste);
            push_entry(r.entry);
        } else {
            deliver(r.entry);
        }
        return true;
    case KeyAction::ToggleFullscreen:
        if (!repeat) toggle_fullscreen();
        return true;
    case KeyAction::Paste:
        start_paste();
        return true;
    case KeyAction::None:
        return false;
    }
    return false;
}

bool handle_character(WPARAM character) {
    if (character == 27) return true;  // Esc came with its key-down
    if (character == CHAR_BACKSPACE || character == CHAR_ENTER) {
        deliver(key_entry(0, static_cast<uint16_t>(character)));
        return true;
    }
    if (character < 32) return false;
    int32_t byte = single_byte_from_unicode(static_cast<uint32_t>(character));
    if (byte < 0) return false;
    deliver(key_entry(0, static_cast<uint16_t>(byte)));
    return true;
}
