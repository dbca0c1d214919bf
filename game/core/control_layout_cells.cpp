/*
 * Picks the current custom layout cell from the player's control scheme and acceleration mode, and
 * gives its control names, positions and opacities. The three results are parallel: index i means
 * the same control in each, so the name lists, the GameManager arrays and the slots in
 * control_layout_keys.h must keep one order. Automatic cells have no Accelerator, which moves the
 * other controls down by one: Brake is index 1 in manual and 0 in automatic.
 */
#include "game/core/control_layout_cells.h"

#include <algorithm>

#include "game/core/game_manager.h"

namespace game {

namespace {

// Clamping keeps the table index in range: -1 becomes 0 and 7 becomes 2.
int Scheme(const GameManager& gm) { return std::clamp(gm.mobilePlayUserControl, 0, 2); }
// A mode other than Automatic selects the manual cell.
bool AutomaticCell(const GameManager& gm) { return gm.autoAcceleration == AccelerationMode::Automatic; }

// By ControlMode, then manual and automatic.
const std::vector<std::string> kCellControls[3][2] = {
    {{"Accelerator", "Brake", "Horn", "Camera_Button", "Booster", "Emoji_Taunt"},
     {"Brake", "Horn", "Camera_Button", "Booster", "Emoji_Taunt"}},
    {{"Accelerator", "Brake", "Horn", "Camera_Button", "LeftButton", "RightButton", "Booster", "Emoji_Taunt"},
     {"Brake", "Horn", "Camera_Button", "LeftButton", "RightButton", "Booster", "Emoji_Taunt"}},
    {{"Accelerator", "Brake", "Horn", "Camera_Button", "Steering_Image", "Booster", "Emoji_Taunt"},
     {"Brake", "Horn", "Camera_Button", "Steering_Image", "Booster", "Emoji_Taunt"}},
};

}  // namespace

const std::vector<std::string>& CellControls(const GameManager& gm) { return kCellControls[Scheme(gm)][AutomaticCell(gm) ? 1 : 0]; }

// The span views GameManager's own storage, so writes through it change the layout directly. Fetch
// it again after the scheme or acceleration mode changes, since an old span still points at the
// previous cell.
std::span<engine::Vector2> CellPositions(GameManager& gm) {
    const bool automatic = AutomaticCell(gm);
    switch (Scheme(gm)) {
        case ControlMode::Tilt:
            return automatic ? std::span<engine::Vector2>(gm.customiseControls_Auto_Tilt) : std::span<engine::Vector2>(gm.customiseControls_Manual_Tilt);
        case ControlMode::Buttons:
            return automatic ? std::span<engine::Vector2>(gm.customiseControls_Auto_Button) : std::span<engine::Vector2>(gm.customiseControls_Manual_Button);
        default:
            // Scheme has already clamped the value, so only 2, the steering scheme, arrives here.
            return automatic ? std::span<engine::Vector2>(gm.customiseControls_Auto_Steering) : std::span<engine::Vector2>(gm.customiseControls_Manual_Steering);
    }
}

std::span<float> CellOpacities(GameManager& gm) {
    const bool automatic = AutomaticCell(gm);
    switch (Scheme(gm)) {
        case ControlMode::Tilt:
            return automatic ? std::span<float>(gm.controlsOpacityLevel_Auto_Tilt) : std::span<float>(gm.controlsOpacityLevel_Manual_Tilt);
        case ControlMode::Buttons:
            return automatic ? std::span<float>(gm.controlsOpacityLevel_Auto_Button) : std::span<float>(gm.controlsOpacityLevel_Manual_Button);
        default:
            return automatic ? std::span<float>(gm.controlsOpacityLevel_Auto_Steering) : std::span<float>(gm.controlsOpacityLevel_Manual_Steering);
    }
}

}  // namespace game
