/*
 * Converts decibels to linear gain: 0 dB gives 1, -20 dB gives 0.1.
 */
#include "engine/audio/decibels.h"

#include <cmath>

namespace engine {

float DecibelsToGain(float dB) { return dB <= kSilentDecibels ? 0.0f : std::pow(10.0f, dB / 20.0f); }

}  // namespace engine
