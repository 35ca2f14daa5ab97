// Input bytes on Windows: from a pipe, a file or the console. A console is
// read as key events and turned into the bytes a terminal sends (ESC [
// sequences for the cursor and editing keys, a lone ESC for Esc), so one
// decoder serves every system; readiness is asked of each kind of handle in
// its own way, since a pipe handle is never signalled and a console handle
// is signalled by events that type nothing.
#include <windows.h>
#include <io.h>

#include <cstring>

#include "host/stdin_bytes.h"

namespace {

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool is_console(HANDLE h) {
    DWORD mode;
    return GetConsoleMode(h, &mode) != 0;
}

// The terminal's sequence for a key that types no character; nullptr for
// keys that mean nothing here.
const char* key_sequence(WORD key) {
    switch (key) {
    case VK_ESCAPE: return "\x1b";
    case VK_UP: return "\x1b[A";
    case VK_DOWN: return "\x1b[B";
    case VK_RIGHT: return "\x1b[C";
    case VK_LEFT: return "\x1b[D";
    case VK_HOME: return "\x1b[H";
    case VK_END: return "\x1b[F";
    case VK_INSERT: return "\x1b[2~";
    case VK_DELETE: return "\x1b[3~";
    case VK_PRIOR: return "\x1b[5~";
    case VK_NEXT: return "\x1b[6~";
    case VK_F1: return "\x1bOP";
    case VK_F2: return "\x1bOQ";
    case VK_F3: return "\x1bOR";
    case VK_F4: return "\x1bOS";
    case VK_F5: return "\x1b[15~";
    case VK_F6: return "\x1b[17~";
    case VK_F7: return "\x1b[18~";
    case VK_F8: return "\x1b[19~";
    case VK_F9: return "\x1b[20~";
    case VK_F10: return "\x1b[21~";
    default: return nullptr;
    }
}

// The bytes one key event types (at most 8); 0 for none.
int event_bytes(const INPUT_RECORD& r, char* out) {
    if (r.EventType != KEY_EVENT || !r.Event.KeyEvent.bKeyDown) return 0;
    const KEY_EVENT_RECORD& k = r.Event.KeyEvent;
    if (const char* s = key_sequence(k.wVirtualKeyCode)) {
        std::strcpy(out, s);
        return static_cast<int>(std::strlen(s));
    }
    wchar_t c = k.uChar.UnicodeChar;
    if (c == 0) return 0;
    BOOL lossy = FALSE;
    int n = WideCharToMultiByte(CP_ACP, 0, &c, 1, out, 8, nullptr, &lossy);
    return lossy ? 0 : n;
}

// Drops the console's waiting events that type nothing (key releases,
// focus, mouse, size); true when one that types something remains.
bool console_has_key(HANDLE h) {
    INPUT_RECORD r;
    DWORD count = 0;
    char bytes[8];
    while (PeekConsoleInputW(h, &r, 1, &count) && count == 1) {
        if (event_bytes(r, bytes) > 0) return true;
        if (!ReadConsoleInputW(h, &r, 1, &count)) return false;
    }
    return false;
}

// Waits for a key event that types something and stores its bytes, as
// often as the key repeats, as far as they fit.
int64_t read_console(HANDLE h, char* buffer, size_t n) {
    for (;;) {
        INPUT_RECORD r;
        DWORD count = 0;
        if (!ReadConsoleInputW(h, &r, 1, &count)) return -1;
        char bytes[8];
        int length = count == 1 ? event_bytes(r, bytes) : 0;
        if (length == 0) continue;
        size_t used = 0;
        for (WORD i = 0; i < r.Event.KeyEvent.wRepeatCount && used + length <= n; i++) {
            std::memcpy(buffer + used, bytes, static_cast<size_t>(length));
            used += static_cast<size_t>(length);
        }
        if (used > 0) return static_cast<int64_t>(used);
    }
}

bool pipe_ready(HANDLE h) {
    DWORD available = 0;
    // A pipe whose writer has gone fails the peek: the end is there to read.
    if (!PeekNamedPipe(h, nullptr, 0, nullptr, &available, nullptr)) return true;
    return available > 0;
}

bool ready_now(HANDLE h, DWORD type, bool console) {
    if (console) return console_has_key(h);
    if (type == FILE_TYPE_PIPE) return pipe_ready(h);
    return true;  // a disk file or the NUL device never makes a reader wait
}

}  // namespace

int64_t input_read(int fd, void* buffer, size_t n) {
    HANDLE h = handle_of(fd);
    if (h == INVALID_HANDLE_VALUE) return -1;
    if (is_console(h)) return read_console(h, static_cast<char*>(buffer), n);
    DWORD got = 0;
    DWORD want = n > 0x10000 ? 0x10000 : static_cast<DWORD>(n);
    if (!ReadFile(h, buffer, want, &got, nullptr))
        return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    return got;
}

bool input_ready(int fd, int milliseconds) {
    HANDLE h = handle_of(fd);
    if (h == INVALID_HANDLE_VALUE) return true;
    DWORD type = GetFileType(h);
    bool console = is_console(h);
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (;;) {
        if (ready_now(h, type, console)) return true;
        ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        if (console) WaitForSingleObject(h, static_cast<DWORD>(deadline - now));
        else Sleep(1);
    }
}
