/*
 * Precomputes the points of a shake or a punch as offsets that begin and end at zero. A shake
 * picks a random first direction and derives each later one from the one before; a punch
 * alternates sides along one line. Both take their number of swings from duration and `vibrato`.
 */
#include "engine/tween/offset_path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace engine {

namespace {

// Truncates, with a floor of one: 10 per second over 0.25 seconds gives 2 swings.
int Swings(float duration, int vibrato) { return std::max(1, int(float(vibrato) * duration)); }

Vector3 TurnInPlane(Vector3 v, float degrees) {
    const float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, 0};
}

Vector3 FirstDirection(RandomSource& random, bool flat) {
    if (flat) return TurnInPlane({1, 0, 0}, random.Range(0.0f, 360.0f));
    return Quaternion::Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0) * Vector3::Forward();
}

// The reversal comes first and the random turn second, so a `randomness` of 0 swings back and
// forth along one line.
Vector3 NextDirection(RandomSource& random, Vector3 previous, float randomness, bool flat) {
    if (flat) return TurnInPlane(-previous, random.Range(-randomness, randomness));
    const Quaternion turn = Quaternion::Euler(random.Range(-randomness, randomness),
                                              random.Range(-randomness, randomness),
                                              random.Range(-randomness, randomness));
    return turn * -previous;
}

}  // namespace

std::vector<Vector3> ShakePath(RandomSource& random, float duration, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut) {
    const int swings = Swings(duration, vibrato);
    // A full 3D direction scaled by zero z strength would lose its z part and come out short, so
    // directions are picked in the plane instead.
    const bool flat = strength.z == 0;
    std::vector<Vector3> path;
    path.reserve(size_t(swings) + 2);
    path.push_back(Vector3::Zero());
    Vector3 direction = FirstDirection(random, flat);
    for (int i = 0; i < swings; ++i) {
        if (i > 0) direction = NextDirection(random, direction, randomness, flat);
        // Four swings fade as 1, 0.75, 0.5 and 0.25; the closing zero point finishes the decay.
        const float fade = fadeOut ? float(swings - i) / float(swings) : 1.0f;
        path.push_back(Vector3::Scale(direction, strength) * fade);
    }
    path.push_back(Vector3::Zero());
    return path;
}

std::vector<Vector3> PunchPath(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int rebounds = Swings(duration, vibrato);
    std::vector<Vector3> path;
    path.reserve(size_t(rebounds) + 3);
    path.push_back(Vector3::Zero());
    path.push_back(punch);
    for (int k = 1; k <= rebounds; ++k) {
        const float side = k % 2 == 1 ? -1.0f : 1.0f;
        // Dividing by one more than the count keeps the last rebound above zero: three rebounds
        // with elasticity 1 reach -0.75, 0.5 and -0.25 of the punch.
        const float dying = 1 - float(k) / float(rebounds + 1);
        path.push_back(punch * (side * elasticity * dying));
    }
    path.push_back(Vector3::Zero());
    return path;
}

}  // namespace engine
