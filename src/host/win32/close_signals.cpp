// Close requests from the console on Windows: Ctrl+C, Ctrl+Break and the
// console window closing. The handler runs on a thread of its own.
#include <windows.h>

#include "host/close_signals.h"
#include "interp/key_queue.h"
#include "platform/files.h"

namespace {

LONG requests = 0;

BOOL WINAPI on_console_event(DWORD) {
    if (InterlockedIncrement(&requests) == 1) {
        request_stop();
        return TRUE;
    }
    discard_unfinished_outputs();
    ExitProcess(1);
}

}  // namespace

void watch_close_signals() { SetConsoleCtrlHandler(on_console_event, TRUE); }
