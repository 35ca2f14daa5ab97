// Showing the framebuffer: a streaming texture of its size, refreshed from
// its pixels at every repaint without a lock (a repaint may catch a frame
// half drawn; the next one, 16 ms later, is complete), with the key cursor
// drawn onto it, stretched into the window with nearest-pixel sampling and
// black bars: by whole multiples in the window, filling the monitor in full
// screen.
#include <cstring>

#include "console/console.h"
#include "console/framebuffer.h"
#include "host/key_cursor_overlay.h"
#include "host/letterbox.h"
#include "host/sdl/sdl_window.h"

// The client size for a framebuffer: its own, or scaled down with its shape
// kept into the work area of the window's display less the window's frame.
FitRect window_fit(uint32_t width, uint32_t height) {
    SDL_Rect usable = {0, 0, 0, 0};
    int display = sdl.GetWindowDisplayIndex(window_host.window);
    if (display >= 0 && sdl.GetDisplayUsableBounds(display, &usable) != 0) usable = {0, 0, 0, 0};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (sdl.GetWindowBordersSize(window_host.window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    return window_size_for(usable.w - left - right, usable.h - top - bottom, width, height);
}

namespace {

WindowHost& w = window_host;

SDL_Texture* new_texture(uint32_t width, uint32_t height) {
    SDL_Texture* t = sdl.CreateTexture(w.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                       static_cast<int>(width), static_cast<int>(height));
    if (t) sdl.SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

void install_texture(SDL_Texture* t, uint32_t width, uint32_t height) {
    if (w.texture) sdl.DestroyTexture(w.texture);
    w.texture = t;
    w.texture_width = width;
    w.texture_height = height;
}

bool texture_matches_framebuffer() {
    if (w.texture && w.texture_width == framebuffer.width && w.texture_height == framebuffer.height) return true;
    SDL_Texture* t = new_texture(framebuffer.width, framebuffer.height);
    if (!t) return false;
    install_texture(t, framebuffer.width, framebuffer.height);
    return true;
}

void set_client_size(uint32_t width, uint32_t height) {
    FitRect size = window_fit(width, height);
    sdl.SetWindowSize(w.window, size.width, size.height);
}

// The framebuffer into the texture, and the key cursor onto it.
bool refresh_texture(bool cursor_on) {
    void* target = nullptr;
    int target_pitch = 0;
    if (sdl.LockTexture(w.texture, nullptr, &target, &target_pitch) != 0) return false;
    uint8_t* out = static_cast<uint8_t*>(target);
    size_t row_bytes = static_cast<size_t>(framebuffer.width) * 4;
    for (uint32_t y = 0; y < framebuffer.height; y++)
        std::memcpy(out + static_cast<size_t>(y) * target_pitch,
                    framebuffer.pixels + static_cast<size_t>(y) * framebuffer.pitch, row_bytes);
    KeyCursor cursor = key_cursor();
    if (cursor_on && cursor.row < SHADOW_ROWS && cursor.column < SHADOW_COLUMNS)
        draw_key_cursor(static_cast<uint32_t*>(target), framebuffer.width, framebuffer.height,
                        static_cast<uint32_t>(target_pitch / 4), cursor, console.shadow[cursor.row][cursor.column]);
    sdl.UnlockTexture(w.texture);
    return true;
}

}  // namespace

// The software renderer into the window's own framebuffer (shared memory
// with the X server): a repaint, a few a second when idle, then costs a copy
// and no graphics driver, which without a graphics processor renders every
// frame on all cores.
bool create_presentation() {
    sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w.renderer = sdl.CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer) return false;
    return texture_matches_framebuffer();
}

void repaint_now() { present_framebuffer(w.cursor_on); }

void present_framebuffer(bool cursor_on) {
    if (!w.renderer || !framebuffer.pixels || framebuffer.width == 0 || framebuffer.height == 0) return;
    int cw = 0, ch = 0;
    if (sdl.GetRendererOutputSize(w.renderer, &cw, &ch) != 0 || cw <= 0 || ch <= 0) return;
    if (!texture_matches_framebuffer() || !refresh_texture(cursor_on)) return;
    auto fit_rule = w.fullscreen ? letterbox_fit : sharp_fit;
    FitRect fit = fit_rule(static_cast<uint32_t>(cw), static_cast<uint32_t>(ch), framebuffer.width,
                           framebuffer.height);
    SDL_Rect target = {fit.x, fit.y, fit.width, fit.height};
    sdl.SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    sdl.RenderClear(w.renderer);
    sdl.RenderCopy(w.renderer, w.texture, nullptr, &target);
    sdl.RenderPresent(w.renderer);
}

void toggle_fullscreen() {
    if (!w.fullscreen) {
        // The whole monitor at its own resolution; the picture is scaled
        // into it.
        if (sdl.SetWindowFullscreen(w.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
        w.fullscreen = true;
        w.refit_pending = false;
    } else {
        // The window manager gives the window back its size and place. SDL
        // moves a window whenever it sizes one, with the corner and frame it
        // knew last, which until the manager has answered are those of full
        // screen: so the window is neither sized nor moved here.
        sdl.SetWindowFullscreen(w.window, 0);
        w.fullscreen = false;
    }
    repaint_now();
}

void window_size_changed() {
    if (!w.refit_pending || w.fullscreen) return;
    w.refit_pending = false;
    set_client_size(framebuffer.width, framebuffer.height);
}

bool resize_framebuffer(uint32_t width, uint32_t height) {
    if (!framebuffer_size_valid(width, height)) return false;
    // The new texture first, so that a failure leaves everything as it was.
    SDL_Texture* t = new_texture(width, height);
    if (!t) return false;
    if (!create_framebuffer(width, height)) {
        sdl.DestroyTexture(t);
        return false;
    }
    install_texture(t, width, height);
    if (w.fullscreen)
        w.refit_pending = true;
    else
        set_client_size(width, height);
    repaint_now();
    return true;
}

void destroy_presentation() {
    install_texture(nullptr, 0, 0);
    if (w.renderer) sdl.DestroyRenderer(w.renderer);
    w.renderer = nullptr;
}
