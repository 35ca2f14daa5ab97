// SDL calls the device's callback on its own thread for each buffer; the
// callback takes the samples from the synthesiser, which SDL converts for
// the device when its format differs.
#include "host/sdl_audio.h"

#include <cstring>

#include "host/sdl_library.h"
#include "sound/sound.h"

namespace {

constexpr int BUFFER_SAMPLES = 1024;  // about 23 ms
SDL_AudioDeviceID device = 0;

void SDLCALL fill_buffer(void*, Uint8* stream, int length) {
    // A device given up as stalled plays silence; the clock reads instead.
    if (!sound_device_reading()) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    read_samples(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length) / 2);
}

}  // namespace

void open_sdl_audio() {
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = SOUND_SAMPLE_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = BUFFER_SAMPLES;
    wanted.callback = fill_buffer;
    device = sdl.OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!device) {
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    sound_device_started();
    sdl.PauseAudioDevice(device, 0);
}

void close_sdl_audio() {
    if (!device) return;
    sound_device_stopped();
    sdl.CloseAudioDevice(device);
    sdl.QuitSubSystem(SDL_INIT_AUDIO);
    device = 0;
}
