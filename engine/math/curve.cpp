/*
 * Holds keys in time order and interpolates between the two that surround the requested time.
 * Sorting happens once, in the constructor, and Evaluate's binary search depends on it.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys that share a time keep their given order and the last of them starts the
    // following segment.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({Keyframe{0, value, 0, 0}}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would make the slope a division by zero.
    if (t0 == t1) return Constant(v0);
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // The negated comparison also catches NaN, which gives the first value. Past both checks, time
    // lies strictly inside the keys, so the search finds a neighbour on each side and duration is
    // positive.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (!(time < keys_.back().time)) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float duration = b.time - a.time;
    // Tangents are slopes per unit of time, while s runs from 0 to 1: a slope of 3 over a duration
    // of 2 becomes 6.
    float m0 = a.outTangent * duration;
    float m1 = b.inTangent * duration;
    // An infinite tangent marks a stepped key: hold the left value until the next key.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
    float s = (time - a.time) / duration;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * m0 + h01 * b.value + h11 * m1;
}

}  // namespace engine
