// Colours on a terminal: 24-bit where it takes them, else the nearest of
// the 256-colour palette's cube and grey ramp.
#pragma once
#include <cstdint>
#include <string>

enum class ColourMode { Direct, Palette256 };

// Stands for the terminal's own default colour (cells beside the screen).
constexpr uint32_t TERMINAL_DEFAULT_COLOUR = 0xFF000000;

// Decides from COLORTERM and TERM as the environment gives them (either
// may be null): 24-bit unless the terminal names only 256 colours.
ColourMode colour_mode_for(const char* colorterm, const char* term);

// Index 16..255 of the xterm palette nearest to 0x00RRGGBB. The first 16
// are left out: terminals theme them freely.
uint8_t nearest_palette_index(uint32_t rgb);

// Appends the SGR parameters selecting rgb as foreground or background
// (without the CSI and the final 'm').
void append_colour_parameters(std::string& out, ColourMode mode, bool foreground, uint32_t rgb);
