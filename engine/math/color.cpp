/*
 * Blends two colours channel by channel, alpha included; Lerp limits t to 0..1, while
 * LerpUnclamped extrapolates beyond either end.
 */
#include "engine/math/color.h"

#include "engine/math/mathf.h"

namespace engine {

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
