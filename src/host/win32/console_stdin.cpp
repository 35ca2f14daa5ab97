// Input bytes on Windows: from a pipe, a file or the console. Readiness is
// asked of each kind in its own way, since a pipe handle is never signalled
// and a console handle is signalled by events that carry no character.
#include <windows.h>
#include <io.h>

#include "host/stdin_bytes.h"

namespace {

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Drops the console's waiting events that type nothing (key releases, focus,
// mouse, size); true when a character event remains. A character device
// that is no console (NUL) never makes a reader wait.
bool console_has_character(HANDLE h) {
    DWORD events = 0;
    if (!GetNumberOfConsoleInputEvents(h, &events)) return true;
    INPUT_RECORD record;
    DWORD count = 0;
    while (PeekConsoleInputW(h, &record, 1, &count) && count == 1) {
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
            record.Event.KeyEvent.uChar.UnicodeChar != 0)
            return true;
        if (!ReadConsoleInputW(h, &record, 1, &count)) return false;
    }
    return false;
}

bool pipe_ready(HANDLE h) {
    DWORD available = 0;
    // A pipe whose writer has gone fails the peek: the end is there to read.
    if (!PeekNamedPipe(h, nullptr, 0, nullptr, &available, nullptr)) return true;
    return available > 0;
}

bool ready_now(HANDLE h, DWORD type) {
    if (type == FILE_TYPE_PIPE) return pipe_ready(h);
    if (type == FILE_TYPE_CHAR) return console_has_character(h);
    return true;  // a disk file never makes a reader wait
}

}  // namespace

int64_t input_read(int fd, void* buffer, size_t n) {
    HANDLE h = handle_of(fd);
    if (h == INVALID_HANDLE_VALUE) return -1;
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
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (;;) {
        if (ready_now(h, type)) return true;
        ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        if (type == FILE_TYPE_CHAR) WaitForSingleObject(h, static_cast<DWORD>(deadline - now));
        else Sleep(1);
    }
}
