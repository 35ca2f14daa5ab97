// Time for sound. With an audio device the device takes the samples at its
// own pace; without one, the interpreter takes them itself from the
// monotonic clock whenever it looks at the sound, so that notes last as
// long as they would be heard and the recorder gets every sample. A device
// that stops taking samples for a second is given up for the clock.
#include <atomic>
#include <chrono>
#include <thread>

#include "interp/key_queue.h"
#include "platform/platform.h"
#include "sound/sound.h"

void (*sound_bell)() = nullptr;

namespace {

constexpr uint64_t STALL_SECONDS = 1;
constexpr int64_t LONGEST_SLEEP_US = 20000;  // Esc is looked at this often
constexpr int64_t DEVICE_SLEEP_US = 5000;

struct SoundClock {
    std::atomic<bool> device{false};
    uint64_t tick_base, sample_base;  // the clock's reading = sample_base at tick_base
    uint64_t progress_ticks, progress_samples;  // the device's last progress seen
    uint64_t note_end[NOTE_QUEUE_SIZE];  // by the clock: where each queued note ends
    uint64_t last_end;
};
SoundClock sound_clock;

uint64_t clock_samples() {
    unsigned __int128 ticks = platform_clock_ticks() - sound_clock.tick_base;
    return sound_clock.sample_base + static_cast<uint64_t>(ticks * SOUND_SAMPLE_RATE / platform_clock_rate());
}

void rebase_clock() {
    sound_clock.tick_base = platform_clock_ticks();
    sound_clock.sample_base = samples_read();
}

// Reads, rendering while something plays and passing over the rest.
void read_up_to(uint64_t target) {
    static int16_t scratch[4096];
    uint64_t have = samples_read();
    while (have < target) {
        uint64_t left = target - have;
        if (synth_idle()) {
            skip_idle_samples(left);
            return;
        }
        uint32_t n = left < 4096 ? static_cast<uint32_t>(left) : 4096;
        read_samples(scratch, n);
        have += n;
    }
}

// The device has taken nothing for a while though notes wait: it is lost.
void check_device_progress() {
    uint64_t now = platform_clock_ticks(), taken = samples_read();
    if (taken != sound_clock.progress_samples || synth_idle()) {
        sound_clock.progress_samples = taken;
        sound_clock.progress_ticks = now;
    } else if (now - sound_clock.progress_ticks > STALL_SECONDS * platform_clock_rate()) {
        sound_device_stopped();
    }
}

// How long to sleep before the note that must end has ended.
int64_t sleep_microseconds(uint64_t note) {
    if (sound_clock.device.load()) return DEVICE_SLEEP_US;
    uint64_t end = sound_clock.note_end[note % NOTE_QUEUE_SIZE], now = samples_read();
    if (end <= now) return 1000;
    uint64_t us = (end - now) * 1000000 / SOUND_SAMPLE_RATE + 1;
    return us < static_cast<uint64_t>(LONGEST_SLEEP_US) ? static_cast<int64_t>(us) : LONGEST_SLEEP_US;
}

}  // namespace

void sound_device_started() { sound_clock.device.store(true); }

void sound_device_stopped() {
    rebase_clock();
    sound_clock.device.store(false);
}

bool sound_device_reading() { return sound_clock.device.load(); }

void sound_catch_up() {
    if (sound_clock.device.load()) return;
    if (sound_clock.tick_base == 0) rebase_clock();
    read_up_to(clock_samples());
}

uint32_t notes_queued() {
    sound_catch_up();
    return static_cast<uint32_t>(notes_written() - notes_finished());
}

bool wait_for_queue(uint32_t limit) {
    for (;;) {
        uint32_t queued = notes_queued();
        if (queued <= limit) return true;
        if (poll_break()) {
            stop_sound();
            return false;
        }
        if (sound_clock.device.load()) check_device_progress();
        uint64_t must_end = notes_written() - limit - 1;
        std::this_thread::sleep_for(std::chrono::microseconds(sleep_microseconds(must_end)));
    }
}

bool queue_note(const SoundNote& note, uint32_t limit) {
    if (!wait_for_queue(limit - 1)) return false;
    sound_catch_up();
    uint64_t start = samples_read();
    if (!synth_idle() && sound_clock.last_end > start) start = sound_clock.last_end;
    sound_clock.last_end = start + note.sound_samples + note.silence_samples;
    sound_clock.note_end[notes_written() % NOTE_QUEUE_SIZE] = sound_clock.last_end;
    return push_note(note);
}

void stop_sound() { drop_all_notes(); }

void sound_finish() {
    for (;;) {
        sound_catch_up();
        if (synth_idle()) return;
        if (sound_clock.device.load()) check_device_progress();
        std::this_thread::sleep_for(std::chrono::microseconds(sleep_microseconds(notes_written() - 1)));
    }
}
