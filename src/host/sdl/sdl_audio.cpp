// SDL calls the device's callback on its own thread for each buffer; the
// callback takes the samples from the synthesiser, which SDL converts for
// the device when its format differs.
#include "host/sdl/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "host/sdl/sdl_library.h"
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

// Standard error goes to /dev/null while it lives. The sound libraries SDL
// tries in turn complain there of every device they do not find (a machine
// without a sound card gets a page of ALSA's messages), though a missing
// device only means silence. Nothing else runs yet that would write there.
struct QuietStandardError {
    int saved;
    QuietStandardError() : saved(dup(STDERR_FILENO)) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStandardError() {
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
};

bool open_device() {
    QuietStandardError quiet;
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = SOUND_SAMPLE_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = BUFFER_SAMPLES;
    wanted.callback = fill_buffer;
    device = sdl.OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!device) sdl.QuitSubSystem(SDL_INIT_AUDIO);
    return device != 0;
}

}  // namespace

void open_sdl_audio() {
    if (!open_device()) return;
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
