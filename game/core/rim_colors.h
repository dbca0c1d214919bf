// The colour of each rim, shared by the rim models and the garage's rim cards.
#pragma once

#include "engine/math/color.h"
#include "game/core/types.h"

namespace game {

// 0 to 11 the rims for sale; 12 to 14 those of the special cars.
inline constexpr engine::Color kRimColors[kWheelCount] = {
    {0.75f, 0.76f, 0.78f, 1}, {0.12f, 0.12f, 0.13f, 1}, {0.85f, 0.68f, 0.25f, 1}, {0.55f, 0.35f, 0.2f, 1},
    {0.95f, 0.95f, 0.95f, 1}, {0.3f, 0.32f, 0.35f, 1},  {0.8f, 0.1f, 0.12f, 1},   {0.15f, 0.35f, 0.8f, 1},
    {0.9f, 0.9f, 0.95f, 1},   {0.2f, 0.6f, 0.3f, 1},    {0.95f, 0.5f, 0.1f, 1},   {0.5f, 0.25f, 0.7f, 1},
    {0.1f, 0.8f, 0.9f, 1},    {0.25f, 0.25f, 0.25f, 1}, {0.7f, 0.72f, 0.8f, 1},
};

}  // namespace game
