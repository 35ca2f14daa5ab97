// The Win32 window's sound through the waveOut calls. A device that cannot
// be opened leaves the sound silent, never an error.
#pragma once

// Before the interpreter starts.
void open_win32_audio();
// After the interpreter has ended.
void close_win32_audio();
