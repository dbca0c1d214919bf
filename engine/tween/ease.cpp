/*
 * Maps linear progress to eased progress through a table of plain functions indexed by the Ease
 * value. EaseValue answers both ends itself, so the curves only see values strictly between 0 and
 * 1.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

// With this factor InBack dips to about -0.1 near t = 0.42 before it rises, and OutBack, its
// mirror, peaks at about 1.1 near t = 0.58.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Linear(float t) { return t; }
float InSine(float t) { return 1 - std::cos(t * Mathf::PI / 2); }
float OutSine(float t) { return std::sin(t * Mathf::PI / 2); }
float InOutSine(float t) { return -(std::cos(Mathf::PI * t) - 1) / 2; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return 1 - std::pow(1 - t, 3.0f); }
float InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float OutBack(float t) {
    const float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    const float u = 2 * t;
    if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
    const float v = u - 2;
    return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
}
// Four parabolas that meet at height 1. Each branch shifts t to the middle of its arc and adds the
// arc's lowest height: t = 0.5 falls in the second, becomes about -0.045 and gives about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
// At t = 1 the formula gives about 1.0005, not 1; EaseValue's upper check is what makes the end
// exact.
float OutElastic(float t) {
    constexpr float c = 2 * Mathf::PI / 3;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
}

using EaseFunction = float (*)(float);

// In the order of Ease.
constexpr EaseFunction kEases[] = {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    OutBounce,
    OutElastic,
};
// Catches a missing or extra entry, but not two in the wrong order.
static_assert(sizeof(kEases) / sizeof(kEases[0]) == int(Ease::OutElastic) + 1);

}  // namespace

float EaseValue(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return kEases[int(ease)](t);
}

}  // namespace engine
