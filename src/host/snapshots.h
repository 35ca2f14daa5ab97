// What the host writes at exit on request: the text screen and a PNG of the
// framebuffer.
#pragma once

bool write_screen_file(const char* path);
bool write_png_file(const char* path);
