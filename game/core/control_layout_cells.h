#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace game {

class GameManager;

// The layout cells of the custom control layout: one per ControlMode x AccelerationMode. A
// cell's controls, named by their objects, index both its stored positions and its opacities.
// A scheme outside 0 to 2 counts as the nearest one.
const std::vector<std::string>& CellControls(const GameManager& gm);
// The current cell's custom positions and opacities in GameManager.
std::span<engine::Vector2> CellPositions(GameManager& gm);
std::span<float> CellOpacities(GameManager& gm);

}  // namespace game
