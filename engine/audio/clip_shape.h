#pragma once
#include <cstdint>
#include <span>

namespace engine {

// Waveforms that stand in for recorded sounds until real assets exist.
enum class ClipShape { Silent, Tone, NoiseBurst, Chirp };

// Fills `mono` with `shape` at `frequency` Hz; `seed` picks pitch and noise so a clip
// sounds the same on every run.
void SynthesizeClipShape(ClipShape shape, uint32_t seed, int frequency, std::span<float> mono);

}  // namespace engine
