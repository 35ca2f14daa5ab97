// Reads the text screen for a terminal: the characters from the shadow
// text, their colours from the framebuffer's pixels, so whatever drew the
// cell (PRINT, the editor, COLOR) shows as it does in the window.
#pragma once
#include <vector>

#include "host/terminal/terminal_painter.h"

// Fills cells with the current screen (screen_columns() x screen_rows())
// and returns the picture, cursor included. The caller keeps the
// framebuffer from being replaced meanwhile.
ScreenPicture grab_screen(std::vector<ScreenCell>& cells);
