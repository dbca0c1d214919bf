/*
 * Generates the engine sound sample by sample and adds it to an interleaved stereo buffer. Render
 * sets the smoothing rate and ramps the gain, while Next advances the phase and mixes harmonics
 * with filtered noise. Phase, rpm and noise state last between calls, so successive blocks join
 * smoothly.
 */
#include "engine/audio/engine_tone.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

struct Harmonic {
    float order;  // multiple of the firing frequency
    float amplitude;
};

constexpr std::array<Harmonic, 6> kHarmonics{{
    {0.5f, 0.35f}, {1.0f, 1.0f}, {2.0f, 0.5f}, {3.0f, 0.3f}, {4.0f, 0.2f}, {6.0f, 0.1f},
}};
// The sum of the amplitudes above, which keeps the tone within ±1; it must change with the table.
constexpr float kHarmonicSum = 2.45f;
constexpr float kIdleLevel = 0.6f;          // harmonics at closed throttle; full throttle adds the rest
constexpr float kNoiseIdle = 0.05f;
constexpr float kNoiseThrottle = 0.45f;
constexpr float kNoiseLowPass = 0.2f;
constexpr float kHeadroom = 0.5f;
constexpr float kRpmFollowSeconds = 0.02f;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

float EngineTone::Next(float rpm, float throttle, int sampleRate) {
    // A negative value means no rpm yet, so the first sample takes the rpm directly instead of
    // gliding up to it.
    smoothedRpm_ = smoothedRpm_ < 0 ? rpm : smoothedRpm_ + (rpm - smoothedRpm_) * rpmFollow_;
    phase_ += double(FiringFrequency(smoothedRpm_)) / sampleRate;
    // The 0.5 harmonic repeats only every two cycles; wrapping at 1 would flip its sign and click.
    if (phase_ >= 2.0) phase_ -= 2.0 * std::floor(phase_ / 2.0);

    float tone = 0;
    for (const Harmonic& h : kHarmonics) tone += h.amplitude * float(std::sin(kTwoPi * h.order * phase_));
    tone *= (kIdleLevel + (1.0f - kIdleLevel) * throttle) / kHarmonicSum;

    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    const float white = float(noiseState_ >> 8) / float(1u << 23) - 1.0f;
    noiseLow_ += (white - noiseLow_) * kNoiseLowPass;
    // Noise comes in bursts with each firing.
    const float pulse = 0.5f + 0.5f * float(std::sin(kTwoPi * phase_));
    const float noise = noiseLow_ * pulse * (kNoiseIdle + kNoiseThrottle * throttle);

    return (tone + noise) * kHeadroom;
}

void EngineTone::Render(float* stereo, int frames, int sampleRate, float rpm, float throttle, float gainFrom,
                        float gainTo) {
    if (frames <= 0) return;
    // Makes smoothing independent of the sample rate: about 63% of an rpm change is covered in
    // 0.02 s.
    rpmFollow_ = 1.0f - std::exp(-1.0f / (kRpmFollowSeconds * float(sampleRate)));
    const float gainStep = (gainTo - gainFrom) / float(frames);
    for (int f = 0; f < frames; ++f) {
        // A ramp from 0 to 1 over four frames uses 0, 0.25, 0.5 and 0.75, leaving 1 for the next
        // block to start on.
        const float s = Next(rpm, throttle, sampleRate) * (gainFrom + gainStep * float(f));
        stereo[2 * f] += s;
        stereo[2 * f + 1] += s;
    }
}

}  // namespace engine
