// The Win32 window host: one window of class CorvaleBasicWindow titled
// "Corvale BASIC" whose client area is the framebuffer's size, a 16 ms
// display timer, the interpreter on its own thread and the message loop on
// this one. Closing the window stops the interpreter and waits for it at
// most two seconds.
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "console/framebuffer.h"
#include "host/interpreter_thread.h"
#include "host/win32/win32_audio.h"
#include "host/win32/win32_host.h"
#include "host/window.h"
#include "interp/host_link.h"
#include "interp/interpreter.h"
#include "interp/key_queue.h"

Win32Host win32_host;
const wchar_t window_title[] = L"Corvale BASIC";

namespace {

const wchar_t window_class[] = L"CorvaleBasicWindow";

// The window the interpreter thread may send requests to; cleared when the
// window goes away, so that no request waits on a window thread that is
// itself waiting for the interpreter.
std::atomic<HWND> request_window{nullptr};

bool request_resize(uint32_t width, uint32_t height) {
    HWND target = request_window.load();
    return target && SendMessageW(target, RESIZE_REQUEST, width, height) == 1;
}

// Also what the interpreter thread does when it ends: without an
// interpreter the window has nothing left to do.
void request_close() {
    if (HWND target = request_window.load()) PostMessageW(target, WM_CLOSE, 0, 0);
}

// A console opened for this process alone (started from the desktop) would
// stand empty behind the window: give it back. A console shared with a
// shell stays, for the messages on standard error.
void release_own_console() {
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) FreeConsole();
}

int show_command() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) && startup.wShowWindow) return startup.wShowWindow;
    return SW_SHOWDEFAULT;
}

bool register_window_class(HINSTANCE instance) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = window_proc;
    c.hInstance = instance;
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    c.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    c.lpszClassName = window_class;
    return RegisterClassExW(&c) != 0;
}

HWND create_window(HINSTANCE instance) {
    RECT r = {0, 0, static_cast<LONG>(framebuffer.width), static_cast<LONG>(framebuffer.height)};
    AdjustWindowRectEx(&r, WINDOW_STYLE, FALSE, 0);
    return CreateWindowExW(0, window_class, window_title, WINDOW_STYLE, CW_USEDEFAULT, CW_USEDEFAULT,
                           r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
}

void release_window() {
    request_window.store(nullptr);
    if (win32_host.window) DestroyWindow(win32_host.window);
    win32_host.window = nullptr;
    destroy_presentation();
    paste_clear(win32_host.paste);
}

int start_failure(const char* message) {
    request_window.store(nullptr);
    install_host_link({});
    std::fprintf(stderr, "%s\n", message);
    show_start_failure(message);
    release_window();
    return 1;
}

int message_loop() {
    MSG m;
    BOOL got;
    while ((got = GetMessageW(&m, nullptr, 0, 0)) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return got == 0 ? static_cast<int>(m.wParam) : 1;
}

// Stops the interpreter and waits for it at most two seconds; a thread that
// does not end in time is left to the end of the process, with the arenas
// it may be using.
void shut_down() {
    request_window.store(nullptr);
    request_stop();
    wait_for_interpreter_thread();
    close_win32_audio();
    install_host_link({});
    release_window();
}

}  // namespace

int run_window() {
    SetProcessDPIAware();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!register_window_class(instance)) return 1;
    win32_host.window = create_window(instance);
    // No window station to show a window on: as good as no display.
    if (!win32_host.window) return -1;
    win32_host.pacer = new_repaint_pacer(std::getenv("CORVALE_CURSOR_BLINK"));
    win32_host.cursor_on = true;
    set_client_size(framebuffer.width, framebuffer.height);
    release_own_console();
    if (!create_presentation()) return start_failure("Could not create the 1024x768 framebuffer.");

    ShowWindow(win32_host.window, show_command());
    UpdateWindow(win32_host.window);
    if (!SetTimer(win32_host.window, DISPLAY_TIMER, 16, nullptr))
        return start_failure("Could not start the display timer.");
    request_window.store(win32_host.window);
    // Nothing is echoed anywhere but in the window, whose thread pushes keys.
    install_host_link({
        .resize_request = request_resize,
        .close_request = request_close,
        .transcript = nullptr,
        .entered_line = nullptr,
        .editor_key = nullptr,
        .keys = nullptr,
        .keys_running_low = keys_running_low,
        .bell = nullptr,
    });
    open_win32_audio();
    if (!start_interpreter_thread(request_close)) {
        close_win32_audio();
        KillTimer(win32_host.window, DISPLAY_TIMER);
        return start_failure("Could not start the BASIC interpreter thread.");
    }
    int status = message_loop();
    shut_down();
    return status;
}

void show_start_failure(const char* message) {
    wchar_t wide[256];
    if (MultiByteToWideChar(CP_ACP, 0, message, -1, wide, 256) <= 0) return;
    MessageBoxW(win32_host.window, wide, window_title, MB_OK | MB_ICONERROR);
}
