#pragma once

namespace engine {

// Mixer levels at or below this are silence, not merely quiet.
inline constexpr float kSilentDecibels = -80.0f;

// Linear gain of a level in dB; 0 at or below -80 dB.
float DecibelsToGain(float dB);

}  // namespace engine
