// Sound as the rest of the system sees it: the statements' way to queue
// notes and wait for them, and the hosts' way to play them.
#pragma once
#include <cstdint>
#include "sound/synth.h"

// Hosts. A host whose audio device reads the samples says so before the
// interpreter starts and again when the device stops; without a device the
// interpreter's clock reads them, silently, as time passes.
void sound_device_started();
void sound_device_stopped();
// Whether the device is the reader now (false once it stalled).
bool sound_device_reading();
// Rung by BEEP where the host has a bell (the terminal); may be null.
extern void (*sound_bell)();

// The statements, on the interpreter thread.
// Brings the clock's reading up to now (nothing with a device).
void sound_catch_up();
// Notes queued and not finished, the playing one included.
uint32_t notes_queued();
// Queues a note once fewer than limit (at least 1) are queued. False when a
// break or a stop came while it waited (the sound is then stopped).
bool queue_note(const SoundNote& note, uint32_t limit);
// Waits until at most limit notes are queued; false as queue_note.
bool wait_for_queue(uint32_t limit);
// Silences everything queued.
void stop_sound();
// At the end of a headless session: lets what is queued play to its end.
void sound_finish();
