// The WAV file is written as the samples come, its sizes filled in at the
// end. Silence is held back until the next sound, so that the file holds
// no silence before the first sound or after the last.
#include "host/wav_recorder.h"

#include <cstdint>
#include <cstdio>

#include "sound/synth.h"

namespace {

struct WavRecording {
    FILE* file;
    bool failed;
    bool started;            // a sound has been written
    uint64_t held_silence;   // samples of silence not yet written
    uint64_t samples;        // written
};
WavRecording recording;

constexpr uint32_t HEADER_BYTES = 44;

void put_u32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void put_u16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// The RIFF header of a 16-bit mono file of data_bytes bytes of samples.
void wav_header(uint8_t* h, uint32_t data_bytes) {
    const char* tags = "RIFF____WAVEfmt ";
    for (int i = 0; i < 16; i++) h[i] = static_cast<uint8_t>(tags[i]);
    put_u32(h + 4, 36 + data_bytes);
    put_u32(h + 16, 16);
    put_u16(h + 20, 1);  // PCM
    put_u16(h + 22, 1);  // mono
    put_u32(h + 24, SOUND_SAMPLE_RATE);
    put_u32(h + 28, SOUND_SAMPLE_RATE * 2);
    put_u16(h + 32, 2);
    put_u16(h + 34, 16);
    h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
    put_u32(h + 40, data_bytes);
}

void write_samples(const int16_t* samples, uint32_t count) {
    uint8_t bytes[512];
    while (count) {
        uint32_t n = count < sizeof bytes / 2 ? count : sizeof bytes / 2;
        for (uint32_t i = 0; i < n; i++) put_u16(bytes + 2 * i, static_cast<uint16_t>(samples ? samples[i] : 0));
        if (std::fwrite(bytes, 2, n, recording.file) != n) recording.failed = true;
        recording.samples += n;
        if (samples) samples += n;
        count -= n;
    }
}

void record(const int16_t* samples, uint32_t count) {
    if (!samples) {
        if (recording.started) recording.held_silence += count;
        return;
    }
    while (recording.held_silence) {
        uint32_t n = recording.held_silence > 65536 ? 65536 : static_cast<uint32_t>(recording.held_silence);
        write_samples(nullptr, n);
        recording.held_silence -= n;
    }
    write_samples(samples, count);
    recording.started = true;
}

}  // namespace

bool start_wav_recording(const char* path) {
    recording = {std::fopen(path, "wb"), false, false, 0, 0};
    if (!recording.file) return false;
    uint8_t header[HEADER_BYTES];
    wav_header(header, 0);
    if (std::fwrite(header, 1, sizeof header, recording.file) != sizeof header) recording.failed = true;
    set_sample_listener(record);
    return true;
}

bool finish_wav_recording() {
    set_sample_listener(nullptr);
    if (!recording.file) return false;
    // A file past 4 GB keeps the largest size the header can say.
    uint64_t bytes = recording.samples * 2;
    uint32_t data_bytes = bytes > 0xFFFFFFFFull - 36 ? static_cast<uint32_t>(0xFFFFFFFFull - 36) : static_cast<uint32_t>(bytes);
    uint8_t header[HEADER_BYTES];
    wav_header(header, data_bytes);
    if (std::fseek(recording.file, 0, SEEK_SET) != 0 || std::fwrite(header, 1, sizeof header, recording.file) != sizeof header)
        recording.failed = true;
    bool ok = std::fclose(recording.file) == 0 && !recording.failed;
    recording.file = nullptr;
    return ok;
}
