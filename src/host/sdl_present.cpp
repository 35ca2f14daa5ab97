// Showing the framebuffer: a streaming texture of its size, refreshed from
// its pixels at every repaint without a lock (a repaint may catch a frame
// half drawn; the next one, 16 ms later, is complete), stretched into the
// window with nearest-pixel sampling and black bars.
#include "console/framebuffer.h"
#include "host/letterbox.h"
#include "host/sdl_window.h"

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
    sdl.SetWindowSize(w.window, static_cast<int>(width), static_cast<int>(height));
}

}  // namespace

bool create_presentation() {
    w.renderer = sdl.CreateRenderer(w.window, -1, 0);
    if (!w.renderer) return false;
    return texture_matches_framebuffer();
}

void present_framebuffer() {
    if (!w.renderer || !framebuffer.pixels || framebuffer.width == 0 || framebuffer.height == 0) return;
    int cw = 0, ch = 0;
    if (sdl.GetRendererOutputSize(w.renderer, &cw, &ch) != 0 || cw <= 0 || ch <= 0) return;
    if (!texture_matches_framebuffer()) return;
    sdl.UpdateTexture(w.texture, nullptr, framebuffer.pixels, static_cast<int>(framebuffer.pitch * 4));
    FitRect fit = letterbox_fit(static_cast<uint32_t>(cw), static_cast<uint32_t>(ch), framebuffer.width,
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
    present_framebuffer();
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
    present_framebuffer();
    return true;
}

void destroy_presentation() {
    install_texture(nullptr, 0, 0);
    if (w.renderer) sdl.DestroyRenderer(w.renderer);
    w.renderer = nullptr;
}
