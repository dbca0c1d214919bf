#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_renderer.h"

namespace audio_test {

// Frame steps that add up exactly in binary, so "after one second" means exactly that.
inline constexpr float kDt = 1.0f / 64;

// A mono clip of constant 1: what the renderer outputs is then the gain itself.
inline std::shared_ptr<engine::AudioClip> ConstantClip(float seconds, int frequency = 1000) {
    return engine::AudioClip::FromSamples("dc", std::vector<float>(size_t(seconds * frequency), 1.0f), frequency);
}

inline std::vector<float> Render(engine::AudioMixerRenderer& r, int frames) {
    std::vector<float> out(2 * size_t(frames));
    r.Render(out.data(), frames);
    return out;
}

// Stereo frames whose left sample is audible.
inline int AudibleFrames(const std::vector<float>& stereo) {
    int n = 0;
    for (size_t i = 0; i < stereo.size(); i += 2) n += std::fabs(stereo[i]) > 1e-6f;
    return n;
}

inline float PeakAbs(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace audio_test
