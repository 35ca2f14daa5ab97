// Notes become square waves here. Each tone fades in and out over a couple
// of milliseconds, so that starting and stopping never clicks, and its
// edges are smoothed (polyBLEP) so that high notes do not alias into
// other pitches. The rendered samples pass through a small ring, filled a
// run at a time, from which readers take what they ask for.
#include "sound/synth.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

namespace {

constexpr double AMPLITUDE = 8000;
constexpr uint32_t RAMP_SAMPLES = 96;  // about 2 ms of fade in and out
constexpr uint32_t RUN_SAMPLES = 256;  // rendered at a time
constexpr uint32_t RING_SIZE = 1024;   // a power of two, at least RUN_SAMPLES

struct NoteQueue {
    SoundNote slots[NOTE_QUEUE_SIZE];
    std::atomic<uint64_t> written{0};   // advanced by the interpreter thread
    std::atomic<uint64_t> finished{0};  // advanced by the reader
};
NoteQueue queue;

// The reader's state, under reader_lock.
struct Reader {
    std::mutex lock;
    uint32_t note_position;  // samples of the current note already rendered
    uint32_t phase;
    int16_t ring[RING_SIZE];
    uint32_t ring_read, ring_write;  // free-running counters
    SampleListener listener;
    std::atomic<uint64_t> samples{0};
};
Reader reader;

double poly_blep(double t, double dt) {
    if (t < dt) {
        double x = t / dt;
        return x + x - x * x - 1;
    }
    if (t > 1 - dt) {
        double x = (t - 1) / dt;
        return x * x + x + x + 1;
    }
    return 0;
}

double square_sample(uint32_t phase, uint32_t step) {
    constexpr double CYCLE = 4294967296.0;
    double t = phase / CYCLE, dt = step / CYCLE;
    double value = phase < 0x80000000u ? 1 : -1;
    double half = t + 0.5;
    if (half >= 1) half -= 1;
    return value + poly_blep(t, dt) - poly_blep(half, dt);
}

// The envelope at a sample of a tone of length samples.
double envelope(uint32_t position, uint32_t length) {
    uint32_t ramp = length / 2 < RAMP_SAMPLES ? length / 2 : RAMP_SAMPLES;
    if (ramp == 0) return 1;
    uint32_t to_end = length - position;
    uint32_t nearest = position < to_end ? position : to_end;
    return nearest >= ramp ? 1 : static_cast<double>(nearest) / ramp;
}

// Renders at most max samples of the current note into out; returns how
// many, 0 when no note is queued.
uint32_t render_note(int16_t* out, uint32_t max) {
    uint64_t done = queue.finished.load(std::memory_order_relaxed);
    if (done == queue.written.load(std::memory_order_acquire)) return 0;
    const SoundNote& note = queue.slots[done % NOTE_QUEUE_SIZE];
    uint32_t total = note.sound_samples + note.silence_samples;
    uint32_t n = total - reader.note_position;
    if (n > max) n = max;
    for (uint32_t i = 0; i < n; i++) {
        uint32_t at = reader.note_position + i;
        double value = 0;
        if (at < note.sound_samples && note.phase_step) {
            value = square_sample(reader.phase, note.phase_step) * envelope(at, note.sound_samples);
            reader.phase += note.phase_step;
        }
        out[i] = static_cast<int16_t>(std::lround(value * AMPLITUDE));
    }
    reader.note_position += n;
    if (reader.note_position == total) {
        reader.note_position = 0;
        reader.phase = 0;
        queue.finished.store(done + 1, std::memory_order_release);
    }
    return n;
}

// One run into the ring: a note's samples, or silence when none is queued.
// Silence is rendered no further than asked for, so that a note queued
// next starts right after what was read.
void fill_ring(uint32_t wanted) {
    int16_t run[RUN_SAMPLES];
    uint32_t n = render_note(run, RUN_SAMPLES);
    bool idle = n == 0;
    if (idle) {
        n = wanted < RUN_SAMPLES ? wanted : RUN_SAMPLES;
        std::memset(run, 0, n * sizeof run[0]);
    }
    if (reader.listener) reader.listener(idle ? nullptr : run, n);
    for (uint32_t i = 0; i < n; i++) reader.ring[(reader.ring_write + i) % RING_SIZE] = run[i];
    reader.ring_write += n;
}

}  // namespace

uint32_t phase_step_for(double frequency) {
    if (!(frequency > 0) || frequency > 20000) return 0;
    return static_cast<uint32_t>(std::llround(frequency * 4294967296.0 / SOUND_SAMPLE_RATE));
}

uint64_t notes_written() { return queue.written.load(std::memory_order_relaxed); }

bool push_note(const SoundNote& note) {
    uint64_t w = queue.written.load(std::memory_order_relaxed);
    if (w - queue.finished.load(std::memory_order_acquire) >= NOTE_QUEUE_SIZE) return false;
    queue.slots[w % NOTE_QUEUE_SIZE] = note;
    queue.written.store(w + 1, std::memory_order_release);
    return true;
}

uint64_t notes_finished() { return queue.finished.load(std::memory_order_acquire); }

void drop_all_notes() {
    std::lock_guard<std::mutex> guard(reader.lock);
    queue.finished.store(queue.written.load(std::memory_order_relaxed), std::memory_order_release);
    reader.note_position = 0;
    reader.phase = 0;
    // What the ring still holds is at most a run: a few milliseconds.
    reader.ring_read = reader.ring_write;
}

void read_samples(int16_t* out, uint32_t count) {
    std::lock_guard<std::mutex> guard(reader.lock);
    while (count) {
        if (reader.ring_read == reader.ring_write) fill_ring(count);
        uint32_t available = reader.ring_write - reader.ring_read;
        uint32_t n = available < count ? available : count;
        for (uint32_t i = 0; i < n; i++) out[i] = reader.ring[(reader.ring_read + i) % RING_SIZE];
        reader.ring_read += n;
        out += n;
        count -= n;
        reader.samples.fetch_add(n, std::memory_order_release);
    }
}

uint64_t samples_read() { return reader.samples.load(std::memory_order_acquire); }

bool synth_idle() { return notes_finished() == queue.written.load(std::memory_order_acquire); }

void set_sample_listener(SampleListener listener) {
    std::lock_guard<std::mutex> guard(reader.lock);
    reader.listener = listener;
}

void skip_idle_samples(uint64_t count) {
    std::lock_guard<std::mutex> guard(reader.lock);
    // What the ring holds was shown to the listener when it was rendered.
    uint64_t left = count;
    uint32_t in_ring = reader.ring_write - reader.ring_read;
    uint32_t taken = left < in_ring ? static_cast<uint32_t>(left) : in_ring;
    reader.ring_read += taken;
    left -= taken;
    while (left && reader.listener) {
        uint32_t n = left > 0x40000000u ? 0x40000000u : static_cast<uint32_t>(left);
        reader.listener(nullptr, n);
        left -= n;
    }
    reader.samples.fetch_add(count, std::memory_order_release);
}
