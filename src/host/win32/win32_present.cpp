// Showing the framebuffer: its pixels are copied, without a lock, into a
// bitmap of its size (a repaint may catch a frame half drawn; the next one,
// 16 ms later, is complete) and the key cursor is drawn onto that copy,
// which is stretched with nearest-pixel sampling into an off-screen copy of
// the client area between black bars (by whole multiples in the window,
// filling the monitor in full screen), and that copy goes to the window in
// one piece (no flicker). A repaint happens only when something changed.
#include <cstring>

#include "console/console.h"
#include "console/framebuffer.h"
#include "console/screen_watch.h"
#include "host/key_cursor_overlay.h"
#include "host/letterbox.h"
#include "host/win32/win32_host.h"

namespace {

Win32Host& w = win32_host;

HBITMAP new_dib(int width, int height, void** pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, pixels, nullptr, 0);
}

bool has_context(DibSurface& s) {
    if (!s.dc) s.dc = CreateCompatibleDC(nullptr);
    return s.dc != nullptr;
}

// Selects the bitmap into the surface's context (which must exist) and
// deletes the one it replaces.
void install_bitmap(DibSurface& s, HBITMAP bitmap, void* pixels, int width, int height) {
    HGDIOBJ previous = SelectObject(s.dc, bitmap);
    if (!s.original) s.original = previous;
    if (s.bitmap) DeleteObject(s.bitmap);
    s.bitmap = bitmap;
    s.pixels = static_cast<uint32_t*>(pixels);
    s.width = width;
    s.height = height;
}

bool make_surface(DibSurface& s, int width, int height) {
    void* pixels = nullptr;
    if (!has_context(s)) return false;
    HBITMAP bitmap = new_dib(width, height, &pixels);
    if (!bitmap) return false;
    install_bitmap(s, bitmap, pixels, width, height);
    return true;
}

void free_surface(DibSurface& s) {
    if (s.dc && s.original) SelectObject(s.dc, s.original);
    if (s.bitmap) DeleteObject(s.bitmap);
    if (s.dc) DeleteDC(s.dc);
    s = DibSurface{};
}

void outer_size(uint32_t width, uint32_t height, int* outer_width, int* outer_height) {
    RECT r = {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    AdjustWindowRectEx(&r, WINDOW_STYLE, FALSE, 0);
    *outer_width = r.right - r.left;
    *outer_height = r.bottom - r.top;
}

constexpr int MAX_SIZE_CORRECTIONS = 4;
// How long after the host set a size the window manager's answer is awaited.
constexpr ULONGLONG SIZE_SETTLE_MS = 1500;

// The whole monitor the window is on, or its work area.
bool monitor_rect(RECT* r, bool work_area = false) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(w.window, MONITOR_DEFAULTTONEAREST), &monitor)) return false;
    *r = work_area ? monitor.rcWork : monitor.rcMonitor;
    return true;
}

// A framebuffer larger than the work area less the window's frame gets a
// client area scaled down to fit, its shape kept.
FitRect client_fit(uint32_t width, uint32_t height) {
    RECT work = {0, 0, 0, 0};
    if (!monitor_rect(&work, true)) work = {0, 0, 0, 0};
    int ow, oh;
    outer_size(width, height, &ow, &oh);
    return window_size_for((work.right - work.left) - (ow - static_cast<int>(width)),
                           (work.bottom - work.top) - (oh - static_cast<int>(height)), width, height);
}

// The copy of the framebuffer, with the key cursor on it in its blink phase.
void refresh_presentation(const DibSurface& p) {
    GdiFlush();  // GDI is done with the bitmap's pixels before they change
    std::memcpy(p.pixels, framebuffer.pixels, static_cast<size_t>(framebuffer.pitch) * framebuffer.height * 4);
    KeyCursor cursor = key_cursor();
    if (w.cursor_on && cursor.row < SHADOW_ROWS && cursor.column < SHADOW_COLUMNS)
        draw_key_cursor(p.pixels, framebuffer.width, framebuffer.height, framebuffer.pitch, cursor,
                        console.shadow[cursor.row][cursor.column]);
}

// Sizes the frame from the style, then corrects by what the client area got:
// the frame can turn out other than computed (a window manager's title bar,
// a first start under Wine).
void fit_client_area(uint32_t width, uint32_t height) {
    int ow, oh;
    outer_size(width, height, &ow, &oh);
    UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    SetWindowPos(w.window, nullptr, 0, 0, ow, oh, flags);
    RECT client;
    if (!GetClientRect(w.window, &client)) return;
    int dw = static_cast<int>(width) - client.right, dh = static_cast<int>(height) - client.bottom;
    if (dw || dh) SetWindowPos(w.window, nullptr, 0, 0, ow + dw, oh + dh, flags);
}

}  // namespace

void set_client_size(uint32_t width, uint32_t height) {
    FitRect size = client_fit(width, height);
    w.size_corrections = 0;
    w.size_set_ms = GetTickCount64();
    w.client_width = size.width;
    w.client_height = size.height;
    fit_client_area(static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height));
}

// The window manager may change the size again after it was set (Wine
// under Openbox can drop a full-screen window back to its earlier size), so
// the size is checked whenever it changes.
void keep_window_size() {
    static bool correcting = false;  // SetWindowPos sends WM_SIZE again
    if (correcting || !framebuffer.width || IsIconic(w.window) || w.size_corrections >= MAX_SIZE_CORRECTIONS) return;
    if (!w.fullscreen && GetTickCount64() - w.size_set_ms > SIZE_SETTLE_MS) return;
    RECT client, target;
    if (!GetClientRect(w.window, &client)) return;
    if (w.fullscreen)
        target = w.fullscreen_rect;
    else
        target = {0, 0, w.client_width, w.client_height};
    LONG tw = target.right - target.left, th = target.bottom - target.top;
    // In full screen the window manager may know the monitor better than
    // the system does (Wine keeps the size of the display it first met):
    // only a window smaller than the monitor is corrected.
    bool right_size = w.fullscreen ? client.right >= tw && client.bottom >= th
                                   : client.right == tw && client.bottom == th;
    if (right_size) {
        // The window manager has answered: from now on sizes are the user's.
        if (!w.fullscreen) w.size_corrections = MAX_SIZE_CORRECTIONS;
        return;
    }
    ++w.size_corrections;
    correcting = true;
    if (w.fullscreen)
        SetWindowPos(w.window, HWND_TOP, target.left, target.top, tw, th, SWP_NOACTIVATE);
    else
        fit_client_area(static_cast<uint32_t>(w.client_width), static_cast<uint32_t>(w.client_height));
    correcting = false;
}

void allow_window_size(MINMAXINFO* limits) {
    if (!framebuffer.width) return;
    int ow, oh;
    outer_size(framebuffer.width, framebuffer.height, &ow, &oh);
    if (limits->ptMaxTrackSize.x < ow) limits->ptMaxTrackSize.x = ow;
    if (limits->ptMaxTrackSize.y < oh) limits->ptMaxTrackSize.y = oh;
}

bool create_framebuffer_and_bitmap(uint32_t width, uint32_t height) {
    if (!framebuffer_size_valid(width, height) || !has_context(w.presentation)) return false;
    // The bitmap first, so that a failure leaves the framebuffer as it was.
    void* pixels = nullptr;
    HBITMAP bitmap = new_dib(static_cast<int>(width), static_cast<int>(height), &pixels);
    if (!bitmap) return false;
    if (!create_framebuffer(width, height)) {
        DeleteObject(bitmap);
        return false;
    }
    install_bitmap(w.presentation, bitmap, pixels, static_cast<int>(width), static_cast<int>(height));
    std::memset(pixels, 0, static_cast<size_t>(width) * height * 4);
    if (w.window) {
        if (!w.fullscreen) set_client_size(width, height);
        InvalidateRect(w.window, nullptr, FALSE);
    }
    return true;
}

void present_framebuffer(HDC target) {
    const DibSurface& p = w.presentation;
    if (!framebuffer.pixels || !p.bitmap || !p.dc || !p.pixels || !framebuffer.width || !framebuffer.height)
        return;
    if (p.width != static_cast<int>(framebuffer.width) || p.height != static_cast<int>(framebuffer.height)) return;
    RECT client;
    if (!GetClientRect(w.window, &client) || client.right <= 0 || client.bottom <= 0) return;
    int cw = client.right, ch = client.bottom;
    if (!w.back_buffer.bitmap || w.back_buffer.width != cw || w.back_buffer.height != ch)
        if (!make_surface(w.back_buffer, cw, ch)) return;
    refresh_presentation(p);
    auto fit_rule = w.fullscreen ? letterbox_fit : sharp_fit;
    FitRect fit = fit_rule(static_cast<uint32_t>(cw), static_cast<uint32_t>(ch), framebuffer.width, framebuffer.height);
    HDC back = w.back_buffer.dc;
    FillRect(back, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetStretchBltMode(back, COLORONCOLOR);
    StretchBlt(back, fit.x, fit.y, fit.width, fit.height, p.dc, 0, 0, p.width, p.height, SRCCOPY);
    BitBlt(target, 0, 0, cw, ch, back, 0, 0, SRCCOPY);
}

void repaint_if_due() {
    RepaintPlan plan = plan_repaint(w.pacer, screen_changes.load(std::memory_order_acquire), key_cursor_state(),
                                    pacer_clock_ms(), false);
    if (!plan.repaint || IsIconic(w.window)) return;
    w.cursor_on = plan.cursor_on;
    InvalidateRect(w.window, nullptr, FALSE);
}

void toggle_fullscreen() {
    w.size_corrections = 0;
    if (!w.fullscreen) {
        RECT r;
        RECT& m = w.fullscreen_rect;
        if (!GetWindowRect(w.window, &r) || !monitor_rect(&m)) return;
        w.saved_x = r.left;
        w.saved_y = r.top;
        w.fullscreen = true;  // first: WM_SIZE is to keep the size it takes now
        SetWindowLongPtrW(w.window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        SetWindowPos(w.window, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                     SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    } else {
        w.fullscreen = false;
        SetWindowLongPtrW(w.window, GWL_STYLE, WINDOW_STYLE | WS_VISIBLE);
        int ow, oh;
        outer_size(framebuffer.width, framebuffer.height, &ow, &oh);
        SetWindowPos(w.window, HWND_NOTOPMOST, w.saved_x, w.saved_y, ow, oh, SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        set_client_size(framebuffer.width, framebuffer.height);
    }
    InvalidateRect(w.window, nullptr, FALSE);
}

void destroy_presentation() {
    free_surface(w.presentation);
    free_surface(w.back_buffer);
}

bool create_presentation() {
    return make_surface(w.presentation, static_cast<int>(framebuffer.width), static_cast<int>(framebuffer.height));
}
