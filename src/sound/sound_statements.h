// BEEP, SOUND, PLAY and the PLAY event: the statements of the sound
// subsystem, reached through the keyword list, and PLAY(n).
#pragma once
#include <cstdint>
#include "eval/value.h"
#include "program/token.h"

void stmt_beep(Token*& cursor);
void stmt_sound(Token*& cursor);
// PLAY string$, or PLAY ON | OFF | STOP.
void stmt_play(Token*& cursor);
// PLAY(n): the cursor stands on the '(' after PLAY.
void play_function(Token*& cursor, Value& out);
// ON PLAY(n) GOSUB line: the cursor stands on PLAY.
void on_play_gosub(Token*& cursor);

// What PLAY strings set and later ones keep: octave, length, tempo,
// articulation and foreground or background.
struct MusicState {
    int64_t octave, length, tempo;
    uint8_t eighths;  // of each note's length that sound: 7 MN, 8 ML, 6 MS
    bool background;
};
extern MusicState music_state;

// RUN: silence and the PLAY defaults.
void reset_sound();
// Runs a PLAY string; false after an error or a break.
bool run_music_macro(const char* text, uint32_t length, int depth);
// Queues a tone or rest as the mode says: in the background while 32 notes
// wait at most, else behind at most the one playing. False after a break.
bool play_note(double frequency, double seconds, uint8_t eighths);
