#pragma once
#include <cstdint>

namespace engine {

// The sound model of a combustion engine: harmonics of the firing frequency (from rpm) plus
// combustion noise that grows with throttle. Keeps its own phase and noise state, so the
// same inputs always give the same samples.
class EngineTone {
public:
    static constexpr float kFiringsPerRevolution = 2;  // four cylinders, four strokes

    static float FiringFrequency(float rpm) { return rpm / 60.0f * kFiringsPerRevolution; }

    // Adds `frames` stereo frames to `stereo`, the gain moving from `gainFrom` to `gainTo`.
    void Render(float* stereo, int frames, int sampleRate, float rpm, float throttle, float gainFrom,
                float gainTo);

private:
    float Next(float rpm, float throttle, int sampleRate);

    double phase_ = 0;        // in firing cycles, kept within two for the half-order rumble
    float smoothedRpm_ = -1;  // follows the rpm of each game frame without steps
    float rpmFollow_ = 1;
    uint32_t noiseState_ = 0x9E3779B9u;
    float noiseLow_ = 0;
};

}  // namespace engine
