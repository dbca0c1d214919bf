#pragma once
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class RandomSource;

// Offsets that a shake or a punch passes through at even steps, from zero back to zero.
// `vibrato` counts swings per second (at least one swing in all).

// Each swing heads back the way the last one came, turned by up to `randomness` degrees; with
// no z strength the swings stay in the xy plane. Swings shrink to nothing with `fadeOut`.
std::vector<Vector3> ShakePath(RandomSource& random, float duration, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut);

// Out to `punch`, then rebounds of `elasticity` times the punch (0: none), dying away.
std::vector<Vector3> PunchPath(Vector3 punch, float duration, int vibrato, float elasticity);

}  // namespace engine
