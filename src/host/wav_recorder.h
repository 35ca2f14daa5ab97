// --audio FILE: every sample played goes to a 16-bit mono WAV file, from
// the first sound to the end of the last; silence between sounds is kept.
#pragma once

// Opens the file and starts listening; false when it cannot be created.
bool start_wav_recording(const char* path);
// Stops listening and completes the file; false when any write failed.
bool finish_wav_recording();
