// The window procedure: painting, the display timer, keys, full screen, the
// resize request and the window going away.
#include "host/win32/win32_host.h"
#include "interp/key_queue.h"

namespace {

bool key_repeated(LPARAM lparam) { return (lparam & (1 << 30)) != 0; }

void paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc) present_framebuffer(dc);
    EndPaint(window, &ps);
}

}  // namespace

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_DESTROY:
        request_stop();  // also wakes an interpreter waiting for a key
        PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_PAINT:
        paint(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the repaint covers everything; erasing would flicker
    case WM_TIMER:
        if (wparam != DISPLAY_TIMER) break;
        feed_paste();
        repaint_if_due();
        return 0;
    case WM_KEYDOWN:
        if (handle_key_down(wparam, key_repeated(lparam))) return 0;
        break;
    case WM_CHAR:
        if (handle_character(wparam)) return 0;
        break;
    case WM_SYSKEYDOWN:
        if (wparam == VK_RETURN) {
            if (!key_repeated(lparam)) toggle_fullscreen();
            return 0;
        }
        break;
    case WM_SYSCHAR:
        if (wparam == '\r') return 0;  // Alt+Return was taken; no beep
        break;
    case WM_GETMINMAXINFO:
        allow_window_size(reinterpret_cast<MINMAXINFO*>(lparam));
        return 0;
    case WM_SIZE:
        if (wparam == SIZE_RESTORED) keep_window_size();
        InvalidateRect(window, nullptr, FALSE);  // the picture is fitted anew
        return 0;
    case PASTE_FEED:
        feed_paste();
        return 0;
    case RESIZE_REQUEST:
        return create_framebuffer_and_bitmap(static_cast<uint32_t>(wparam), static_cast<uint32_t>(lparam)) ? 1 : 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
