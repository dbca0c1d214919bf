/*
 * Computes simple test waveforms sample by sample into a mono buffer. The public function turns
 * away empty buffers and picks one generator; the audible ones share an amplitude and an edge
 * fade. Variation comes from the seed alone, so equal arguments give equal samples.
 */
#include "engine/audio/clip_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kAmplitude = 0.5f;
constexpr float kEdgeSeconds = 0.005f;  // fade at both ends so placeholders do not click

// An xorshift step. Zero would stay zero for good, which is why NoiseBurst sets the lowest bit of
// its seed.
uint32_t NextNoise(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// The upper 24 bits fit a float exactly, so the result stays within [-1, 1).
float NoiseSample(uint32_t& state) { return float(NextNoise(state) >> 8) / float(1u << 23) - 1.0f; }

// Pitch in [220, 880) Hz chosen by the seed.
float SeedPitch(uint32_t seed) { return 220.0f + float(seed % 660u); }

float EdgeFade(size_t i, size_t count, int frequency) {
    const float edge = kEdgeSeconds * float(frequency);
    const float fromEnd = float(count - 1 - i);
    // At 44100 Hz the fade spans 220.5 samples. The first and last samples become 0, and a clip
    // under 10 ms never reaches full level.
    return std::min({1.0f, float(i) / edge, fromEnd / edge});
}

void Tone(uint32_t seed, int frequency, std::span<float> out) {
    const float step = SeedPitch(seed) / float(frequency);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = kAmplitude * std::sin(kTwoPi * float(phase)) * EdgeFade(i, out.size(), frequency);
        phase += step;
        // Phase counts cycles and is kept below 1, so the float given to the sine stays precise in
        // long clips.
        phase -= std::floor(phase);
    }
}

void NoiseBurst(uint32_t seed, int frequency, std::span<float> out) {
    uint32_t state = seed | 1u;
    // Spreads the decay over the whole clip: the envelope ends near e^-6, about 0.0025, at any
    // length.
    const float decayPerSample = std::exp(-6.0f / float(out.size()));
    float envelope = 1.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = kAmplitude * NoiseSample(state) * envelope * EdgeFade(i, out.size(), frequency);
        envelope *= decayPerSample;
    }
}

// Sweeps one octave up from the seed's pitch over the clip.
void Chirp(uint32_t seed, int frequency, std::span<float> out) {
    const float from = SeedPitch(seed);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float progress = float(i) / float(out.size());
        out[i] = kAmplitude * std::sin(kTwoPi * float(phase)) * EdgeFade(i, out.size(), frequency);
        // Summing the phase keeps the wave continuous while the pitch moves: a 300 Hz start
        // reaches 450 Hz halfway and nears 600 Hz.
        phase += from * (1.0f + progress) / float(frequency);
        phase -= std::floor(phase);
    }
}

}  // namespace

void SynthesizeClipShape(ClipShape shape, uint32_t seed, int frequency, std::span<float> mono) {
    if (mono.empty()) return;
    switch (shape) {
        case ClipShape::Silent: std::fill(mono.begin(), mono.end(), 0.0f); break;
        case ClipShape::Tone: Tone(seed, frequency, mono); break;
        case ClipShape::NoiseBurst: NoiseBurst(seed, frequency, mono); break;
        case ClipShape::Chirp: Chirp(seed, frequency, mono); break;
    }
}

}  // namespace engine
