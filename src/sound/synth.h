// The synthesiser: a queue of notes written by the interpreter thread, and
// the square-wave renderer that turns them into 16-bit mono samples for
// whoever reads them (the host's audio device, or the interpreter's own
// clock when there is none). Only this file's functions cross the threads.
#pragma once
#include <cstdint>

constexpr uint32_t SOUND_SAMPLE_RATE = 44100;
constexpr uint32_t NOTE_QUEUE_SIZE = 64;  // a power of two

// One note: a tone (or, with a phase step of 0, a rest) followed by the
// silent part its articulation leaves.
struct SoundNote {
    uint32_t phase_step;       // cycles per sample in 1/2^32; 0: no tone
    uint32_t sound_samples;
    uint32_t silence_samples;
};

// The phase step of a frequency; 0 for frequencies too high to render
// (above 20 kHz nothing is heard, and the square would alias).
uint32_t phase_step_for(double frequency);

// Interpreter thread: the notes written so far and the push of one more
// (false when the queue is full).
uint64_t notes_written();
bool push_note(const SoundNote& note);
// Notes finished (or dropped) so far; read from any thread.
uint64_t notes_finished();
// Drops every queued note and the one playing.
void drop_all_notes();

// The reader's side: fills out with the next count samples. Exactly one
// reader at a time renders (a lock keeps the device and the clock apart).
void read_samples(int16_t* out, uint32_t count);
// Samples read since start.
uint64_t samples_read();
// True while nothing is queued or playing.
bool synth_idle();

// A listener that sees every sample read (the --audio recorder). Samples of
// an idle synthesiser come as nullptr and a count. Called with the reader's
// lock held, on the reader's thread.
using SampleListener = void (*)(const int16_t* samples, uint32_t count);
void set_sample_listener(SampleListener listener);

// Idle samples passed over without rendering (the clock's catch-up when
// nothing plays): they reach the listener as silence.
void skip_idle_samples(uint64_t count);
