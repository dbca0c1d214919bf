#include "engine/backends/sdl/audio_output.h"

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include "engine/audio/audio_mixer_renderer.h"

namespace engine {

namespace {

// The sound libraries SDL loads print their own complaints on stderr when there is no
// device; SDL's error string says what went wrong, once, through our own message.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

bool AudioOutput::Open(std::shared_ptr<AudioMixerRenderer> renderer) {
    Close();
    if (!renderer) return false;
    QuietStderr quiet;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    renderer->SetSampleRate(kSampleRate);
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOutput::Fill;
    want.userdata = renderer.get();
    // No changes allowed: SDL converts to whatever the device takes.
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) return false;
    renderer_ = std::move(renderer);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::Close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // the callback is done once this returns
    device_ = 0;
    renderer_.reset();
}

void AudioOutput::Fill(void* userdata, uint8_t* stream, int bytes) {
    constexpr int frameBytes = 2 * int(sizeof(float));
    const int frames = bytes / frameBytes;
    if (frames > 0) static_cast<AudioMixerRenderer*>(userdata)->Render(reinterpret_cast<float*>(stream), frames);
    std::memset(stream + frames * frameBytes, 0, size_t(bytes - frames * frameBytes));
}

}  // namespace engine
