#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A loop that stands in for a music track: four bars of a chord progression with a bass line,
// an arpeggio and a soft beat, gentle envelopes, mixed to about -18 dBFS RMS. `seed` picks the
// key, the progression and the tempo, so tracks differ; the loop joins up without a seam.
// Mono samples at `frequency` Hz, 8 to 12 seconds long.
std::vector<float> SynthesizeMusicLoop(uint32_t seed, int frequency);
// How many samples that loop holds.
size_t MusicLoopFrames(uint32_t seed, int frequency);

// The level the music placeholders are mixed to, as RMS of full scale.
inline constexpr float kMusicRms = 0.1259f;  // -18 dBFS

}  // namespace engine
