// Keys, text input and paste into the key queue. While pasted keys wait on
// the window side, keys typed meanwhile queue up behind them so the order
// holds; Esc goes straight through and throws away what is left of a paste.
#include <atomic>
#include <cstring>
#include <string>

#include "host/host_keys.h"
#include "host/sdl/sdl_window.h"
#include "host/sdl/x11_clipboard.h"
#include "interp/key_queue.h"

namespace {

// Text typed with the left Alt key (and no Control) held is a system
// character, which types nothing. The right Alt key is left alone: on many
// layouts it is AltGr, which types characters.
bool system_text = false;

HostKey keypad_key(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_KP_8: return HostKey::Up;
    case SDLK_KP_2: return HostKey::Down;
    case SDLK_KP_6: return HostKey::Right;
    case SDLK_KP_4: return HostKey::Left;
    case SDLK_KP_7: return HostKey::Home;
    case SDLK_KP_1: return HostKey::End;
    case SDLK_KP_0: return HostKey::Insert;
    case SDLK_KP_PERIOD: return HostKey::Delete;
    case SDLK_KP_9: return HostKey::PageUp;
    case SDLK_KP_3: return HostKey::PageDown;
    default: return HostKey::Other;
    }
}

HostKey host_key_of(const SDL_Keysym& k) {
    switch (k.sym) {
    case SDLK_ESCAPE: return HostKey::Escape;
    case SDLK_UP: return HostKey::Up;
    case SDLK_DOWN: return HostKey::Down;
    case SDLK_RIGHT: return HostKey::Right;
    case SDLK_LEFT: return HostKey::Left;
    case SDLK_HOME: return HostKey::Home;
    case SDLK_END: return HostKey::End;
    case SDLK_INSERT: return HostKey::Insert;
    case SDLK_DELETE: return HostKey::Delete;
    case SDLK_BACKSPACE: return HostKey::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return HostKey::Return;
    case SDLK_PAGEUP: return HostKey::PageUp;
    case SDLK_PAGEDOWN: return HostKey::PageDown;
    case SDLK_F1: case SDLK_F2: case SDLK_F3: case SDLK_F4: case SDLK_F5:
    case SDLK_F6: case SDLK_F7: case SDLK_F8: case SDLK_F9: case SDLK_F10:
        return static_cast<HostKey>(static_cast<int>(HostKey::F1) + (k.sym - SDLK_F1));
    case SDLK_F11: return HostKey::F11;
    case SDLK_v: return HostKey::V;
    case SDLK_h: return HostKey::H;
    case SDLK_m: return HostKey::M;
    default:
        // Without Num Lock the keypad is a second set of cursor keys (with
        // it, its digits arrive as text).
        return (k.mod & KMOD_NUM) ? HostKey::Other : keypad_key(k.sym);
    }
}

void push_entry(uint32_t entry) { push_key(key_code(entry), key_char(entry)); }

void deliver(uint32_t entry) {
    if (paste_pending(window_host.paste)) paste_append_key(window_host.paste, entry);
    else push_entry(entry);
}

void start_paste() {
    const char* driver = sdl.GetCurrentVideoDriver();
    std::string x11_text;
    if (driver && std::strcmp(driver, "x11") == 0 && read_x11_clipboard(x11_text)) {
        paste_append_text(window_host.paste, x11_text.data(), x11_text.size());
    } else {
        char* text = sdl.GetClipboardText();
        if (!text) return;
        paste_append_text(window_host.paste, text, std::strlen(text));
        sdl.free(text);
    }
    feed_paste();
}

// Set while a paste feed has been asked of the window thread and not yet
// done, so that a draining queue asks once.
std::atomic<bool> feed_posted{false};

}  // namespace

void feed_paste() {
    feed_posted = false;
    paste_feed_key_queue(window_host.paste);
    window_host.paste_waiting = paste_pending(window_host.paste);
}

void keys_running_low() {
    if (!window_host.paste_waiting || feed_posted.exchange(true)) return;
    SDL_Event e = {};
    e.type = window_host.event_base + EVENT_PASTE_FEED;
    if (sdl.PushEvent(&e) != 1) feed_posted = false;
}

void handle_key_down(const SDL_KeyboardEvent& key) {
    bool control = key.keysym.mod & KMOD_CTRL;
    bool alt = key.keysym.mod & KMOD_ALT;
    system_text = (key.keysym.mod & KMOD_LALT) && !control;
    KeyResult r = key_down_action(host_key_of(key.keysym), control, alt);
    switch (r.action) {
    case KeyAction::Push:
        if (key_code(r.entry) == KEY_ESC) {
            paste_clear(window_host.paste);
            push_entry(r.entry);
        } else {
            deliver(r.entry);
        }
        break;
    case KeyAction::ToggleFullscreen:
        if (!key.repeat) toggle_fullscreen();
        break;
    case KeyAction::Paste:
        start_paste();
        break;
    case KeyAction::None:
        break;
    }
}

void handle_text_input(const char* text) {
    if (system_text) return;
    size_t length = std::strlen(text), i = 0;
    while (i < length) {
        uint32_t c;
        i += decode_utf8(text + i, length - i, &c);
        int32_t byte = single_byte_from_unicode(c);
        if (byte >= 0) deliver(key_entry(0, static_cast<uint16_t>(byte)));
    }
}
