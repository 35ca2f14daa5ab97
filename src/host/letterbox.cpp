#include "host/letterbox.h"

FitRect letterbox_fit(uint32_t client_width, uint32_t client_height, uint32_t width, uint32_t height) {
    uint64_t cw = client_width, ch = client_height, w = width, h = height;
    uint64_t fit_w, fit_h;
    // Compare the aspect ratios by cross-multiplying: a client relatively
    // wider than the picture gets bars left and right.
    if (ch * w < cw * h) {
        fit_w = ch * w / h;
        fit_h = ch;
    } else {
        fit_w = cw;
        fit_h = cw * h / w;
    }
    if (fit_w < 1) fit_w = 1;
    if (fit_h < 1) fit_h = 1;
    return {static_cast<int32_t>((static_cast<int64_t>(cw) - static_cast<int64_t>(fit_w)) / 2),
            static_cast<int32_t>((static_cast<int64_t>(ch) - static_cast<int64_t>(fit_h)) / 2),
            static_cast<int32_t>(fit_w), static_cast<int32_t>(fit_h)};
}

FitRect window_size_for(int32_t room_width, int32_t room_height, uint32_t width, uint32_t height) {
    FitRect own = {0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    if (room_width <= 0 || room_height <= 0 || (own.width <= room_width && own.height <= room_height)) return own;
    return letterbox_fit(static_cast<uint32_t>(room_width), static_cast<uint32_t>(room_height), width, height);
}

FitRect sharp_fit(uint32_t client_width, uint32_t client_height, uint32_t width, uint32_t height) {
    uint32_t scale_x = client_width / width, scale_y = client_height / height;
    uint32_t scale = scale_x < scale_y ? scale_x : scale_y;
    if (scale == 0) return letterbox_fit(client_width, client_height, width, height);
    uint32_t w = width * scale, h = height * scale;
    return {static_cast<int32_t>((client_width - w) / 2), static_cast<int32_t>((client_height - h) / 2),
            static_cast<int32_t>(w), static_cast<int32_t>(h)};
}
