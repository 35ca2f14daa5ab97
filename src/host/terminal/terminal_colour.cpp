#include "host/terminal/terminal_colour.h"

#include <cstring>

namespace {

const uint8_t cube_levels[6] = {0, 95, 135, 175, 215, 255};

uint8_t nearest_cube_step(uint8_t v) {
    uint8_t best = 0;
    for (uint8_t i = 1; i < 6; i++) {
        int d = v - cube_levels[i], b = v - cube_levels[best];
        if (d * d < b * b) best = i;
    }
    return best;
}

uint32_t distance(uint32_t rgb, int r, int g, int b) {
    int dr = static_cast<int>((rgb >> 16) & 0xFF) - r;
    int dg = static_cast<int>((rgb >> 8) & 0xFF) - g;
    int db = static_cast<int>(rgb & 0xFF) - b;
    return static_cast<uint32_t>(dr * dr + dg * dg + db * db);
}

}  // namespace

ColourMode colour_mode_for(const char* colorterm, const char* term) {
    if (colorterm && (!std::strcmp(colorterm, "truecolor") || !std::strcmp(colorterm, "24bit")))
        return ColourMode::Direct;
    if (term && std::strstr(term, "256color")) return ColourMode::Palette256;
    return ColourMode::Direct;
}

uint8_t nearest_palette_index(uint32_t rgb) {
    uint8_t r = nearest_cube_step(static_cast<uint8_t>(rgb >> 16));
    uint8_t g = nearest_cube_step(static_cast<uint8_t>(rgb >> 8));
    uint8_t b = nearest_cube_step(static_cast<uint8_t>(rgb));
    uint32_t best = 16u + 36u * r + 6u * g + b;
    uint32_t best_distance = distance(rgb, cube_levels[r], cube_levels[g], cube_levels[b]);
    // The grey ramp 232..255 runs from 8 to 238 in steps of 10.
    for (uint32_t i = 0; i < 24; i++) {
        int level = 8 + 10 * static_cast<int>(i);
        uint32_t d = distance(rgb, level, level, level);
        if (d < best_distance) {
            best_distance = d;
            best = 232 + i;
        }
    }
    return static_cast<uint8_t>(best);
}

void append_colour_parameters(std::string& out, ColourMode mode, bool foreground, uint32_t rgb) {
    if (rgb == TERMINAL_DEFAULT_COLOUR) {
        out += foreground ? "39" : "49";
        return;
    }
    out += foreground ? "38;" : "48;";
    if (mode == ColourMode::Palette256) {
        out += "5;" + std::to_string(nearest_palette_index(rgb));
        return;
    }
    out += "2;" + std::to_string((rgb >> 16) & 0xFF) + ";" + std::to_string((rgb >> 8) & 0xFF) + ";" +
           std::to_string(rgb & 0xFF);
}
