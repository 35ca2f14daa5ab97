// A thread of its own keeps a few buffers queued on the device: whenever
// the device hands one back (its event is signalled), it is filled from the
// synthesiser and queued again.
#include "host/win32/win32_audio.h"

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "sound/sound.h"

namespace {

constexpr int BUFFER_COUNT = 4;
constexpr int BUFFER_SAMPLES = 1024;  // about 23 ms each

struct WaveOutput {
    HWAVEOUT device;
    HANDLE buffer_done;  // signalled by the device as it finishes a buffer
    WAVEHDR headers[BUFFER_COUNT];
    int16_t samples[BUFFER_COUNT][BUFFER_SAMPLES];
    std::atomic<bool> stopping;
    std::thread feeder;
};
WaveOutput output;

void fill_and_queue(WAVEHDR& header, int16_t* samples) {
    if (sound_device_reading()) read_samples(samples, BUFFER_SAMPLES);
    else std::memset(samples, 0, sizeof(int16_t) * BUFFER_SAMPLES);
    waveOutWrite(output.device, &header, sizeof header);
}

void feed() {
    for (int i = 0; i < BUFFER_COUNT; i++) fill_and_queue(output.headers[i], output.samples[i]);
    while (!output.stopping.load()) {
        WaitForSingleObject(output.buffer_done, 100);
        for (int i = 0; i < BUFFER_COUNT && !output.stopping.load(); i++)
            if (output.headers[i].dwFlags & WHDR_DONE) fill_and_queue(output.headers[i], output.samples[i]);
    }
}

}  // namespace

void open_win32_audio() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = SOUND_SAMPLE_RATE;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = SOUND_SAMPLE_RATE * 2;
    output.buffer_done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!output.buffer_done) return;
    if (waveOutOpen(&output.device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(output.buffer_done), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        CloseHandle(output.buffer_done);
        output.buffer_done = nullptr;
        output.device = nullptr;
        return;
    }
    for (int i = 0; i < BUFFER_COUNT; i++) {
        WAVEHDR& h = output.headers[i];
        h = WAVEHDR{};
        h.lpData = reinterpret_cast<LPSTR>(output.samples[i]);
        h.dwBufferLength = sizeof output.samples[i];
        waveOutPrepareHeader(output.device, &h, sizeof h);
    }
    sound_device_started();
    output.stopping.store(false);
    output.feeder = std::thread(feed);
}

void close_win32_audio() {
    if (!output.device) return;
    sound_device_stopped();
    output.stopping.store(true);
    SetEvent(output.buffer_done);
    if (output.feeder.joinable()) output.feeder.join();
    waveOutReset(output.device);
    for (WAVEHDR& h : output.headers) waveOutUnprepareHeader(output.device, &h, sizeof h);
    waveOutClose(output.device);
    CloseHandle(output.buffer_done);
    output.device = nullptr;
    output.buffer_done = nullptr;
}
