#pragma once
#include "engine/core/random.h"

namespace engine {

// A value that is either constant or drawn uniformly from [min, max] each time it is used.
struct MinMax {
    float min = 0;
    float max = 0;

    constexpr MinMax() = default;
    constexpr MinMax(float constant) : min(constant), max(constant) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}

    constexpr bool IsConstant() const { return min == max; }
    // A constant takes no draw from `random`, so it does not shift later draws.
    float Sample(RandomSource& random) const { return IsConstant() ? min : random.Range(min, max); }
};

}  // namespace engine
