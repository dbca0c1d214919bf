#pragma once
#include <cstdint>
#include <memory>

#include <SDL2/SDL_audio.h>

namespace engine {

class AudioMixerRenderer;

// The sound device, pulling stereo float samples from the engine's mixer renderer on SDL's
// audio thread. It shares the renderer, so the runtime may end before the device closes.
class AudioOutput {
public:
    static constexpr int kSampleRate = 48000;

    AudioOutput() = default;
    ~AudioOutput() { Close(); }
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Sets the renderer's rate and starts the default device; false (and silence) without one.
    bool Open(std::shared_ptr<AudioMixerRenderer> renderer);
    void Close();
    bool isOpen() const { return device_ != 0; }

    // The device callback: fills `bytes` of interleaved stereo floats from the renderer
    // (`userdata`); a trailing part frame is zeroed.
    static void Fill(void* userdata, uint8_t* stream, int bytes);

private:
    SDL_AudioDeviceID device_ = 0;
    std::shared_ptr<AudioMixerRenderer> renderer_;
};

}  // namespace engine
