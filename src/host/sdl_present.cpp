// Showing the framebuffer: a streaming texture of its size, refreshed from
// its pixels at every repaint without a lock (a repaint may catch a frame
// half drawn; the next one, 16 ms later, is complete), stretched into the
// window with nearest-pixel sampling and black bars.
#include "console/framebuffer.h"
#include "host/letterbox.h"
#include "host/sdl_window.h"

namespace {

SDL_Texture* new_texture(uint32_t width, uint32_t height) {
    SDL_Texture* t = SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                       static_cast<int>(width), static_cast<int>(height));
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

void install_texture(SDL_Texture* t, uint32_t width, uint32_t height) {
    if (host.texture) SDL_DestroyTexture(host.texture);
    host.texture = t;
    host.texture_width = width;
    host.texture_height = height;
}

bool texture_matches_framebuffer() {
    if (host.texture && host.texture_width == framebuffer.width && host.texture_height == framebuffer.height)
        return true;
    SDL_Texture* t = new_texture(framebuffer.width, framebuffer.height);
    if (!t) return false;
    install_texture(t, framebuffer.width, framebuffer.height);
    return true;
}

}  // namespace

bool create_presentation() {
    host.renderer = SDL_CreateRenderer(host.window, -1, 0);
    if (!host.renderer) return false;
    return texture_matches_framebuffer();
}

void present_framebuffer() {
    if (!host.renderer || !framebuffer.pixels || framebuffer.width == 0 || framebuffer.height == 0) return;
    int cw = 0, ch = 0;
    if (SDL_GetRendererOutputSize(host.renderer, &cw, &ch) != 0 || cw <= 0 || ch <= 0) return;
    if (!texture_matches_framebuffer()) return;
    SDL_UpdateTexture(host.texture, nullptr, framebuffer.pixels, static_cast<int>(framebuffer.pitch * 4));
    FitRect fit = letterbox_fit(static_cast<uint32_t>(cw), static_cast<uint32_t>(ch), framebuffer.width,
                                framebuffer.height);
    SDL_Rect target = {fit.x, fit.y, fit.width, fit.height};
    SDL_SetRenderDrawColor(host.renderer, 0, 0, 0, 255);
    SDL_RenderClear(host.renderer);
    SDL_RenderCopy(host.renderer, host.texture, nullptr, &target);
    SDL_RenderPresent(host.renderer);
}

void toggle_fullscreen() {
    if (!host.fullscreen) {
        SDL_GetWindowPosition(host.window, &host.saved_x, &host.saved_y);
        // The whole monitor at its own resolution; the picture is scaled
        // into it.
        if (SDL_SetWindowFullscreen(host.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
        host.fullscreen = true;
    } else {
        SDL_SetWindowFullscreen(host.window, 0);
        host.fullscreen = false;
        // The framebuffer may have changed size meanwhile.
        SDL_SetWindowSize(host.window, static_cast<int>(framebuffer.width), static_cast<int>(framebuffer.height));
        SDL_SetWindowPosition(host.window, host.saved_x, host.saved_y);
    }
    present_framebuffer();
}

bool resize_framebuffer(uint32_t width, uint32_t height) {
    if (!framebuffer_size_valid(width, height)) return false;
    // The new texture first, so that a failure leaves everything as it was.
    SDL_Texture* t = new_texture(width, height);
    if (!t) return false;
    if (!create_framebuffer(width, height)) {
        SDL_DestroyTexture(t);
        return false;
    }
    install_texture(t, width, height);
    if (!host.fullscreen) SDL_SetWindowSize(host.window, static_cast<int>(width), static_cast<int>(height));
    present_framebuffer();
    return true;
}

void destroy_presentation() {
    install_texture(nullptr, 0, 0);
    if (host.renderer) SDL_DestroyRenderer(host.renderer);
    host.renderer = nullptr;
}
