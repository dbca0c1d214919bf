#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

// Short shaped sounds that stand in for recorded effects.
enum class EffectShape { Click, Whoosh, Chime, Crash, Skid, Horn, Tick, Rumble, Crackle };

// The shape a clip's path asks for by its words ("Crash", "Skid", "Horn", "Timer", ...); other
// paths get a chime, a click or a whoosh by `seed`.
EffectShape EffectShapeFor(std::string_view path, uint32_t seed);

// Fills `mono` with the shape at `frequency` Hz; `seed` varies pitch and noise. Every shape starts
// and ends at silence.
void SynthesizeEffect(EffectShape shape, uint32_t seed, int frequency, std::span<float> mono);

}  // namespace engine
