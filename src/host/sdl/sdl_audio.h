// The window's audio device, opened through the window library's table. A
// device that cannot be opened leaves the sound silent, never an error.
#pragma once

// Opens the default device for the synthesiser's samples and starts it;
// before the interpreter starts.
void open_sdl_audio();
// After the interpreter has ended.
void close_sdl_audio();
