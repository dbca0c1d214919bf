/*
 * Polls the keyboard once per update and turns changes into the press and release calls of
 * ButtonManager, with the booster written straight to GameManager. The state last passed on is
 * kept in held_.
 */
#include "game/driving/keyboard_drive_input.h"

#include "engine/input/input.h"
#include "game/core/game_manager.h"
#include "game/driving/button_manager.h"

namespace game {

namespace {

struct Binding {
    engine::KeyCode key, alternative;
    void (ButtonManager::*press)();
    void (ButtonManager::*release)();
};

constexpr Binding kBindings[] = {
    {engine::KeyCode::LeftArrow, engine::KeyCode::A, &ButtonManager::LeftButtonPressed, &ButtonManager::LeftButtonReleased},
    {engine::KeyCode::RightArrow, engine::KeyCode::D, &ButtonManager::RightButtonPressed,
     &ButtonManager::RightButtonReleased},
    {engine::KeyCode::UpArrow, engine::KeyCode::W, &ButtonManager::AccelerationButtonPressed,
     &ButtonManager::AccelerationButtonReleased},
    {engine::KeyCode::DownArrow, engine::KeyCode::S, &ButtonManager::BrakeButtonPressed,
     &ButtonManager::BrakeButtonReleased},
};

}  // namespace

void KeyboardDriveInput::Update() {
    const engine::Input& input = engine::Input::Get();
    ButtonManager* target = buttons.get();
    // Leaves before the booster too, so without a ButtonManager Space has no effect.
    if (!target) return;
    for (size_t i = 0; i < std::size(kBindings); ++i) {
        const Binding& b = kBindings[i];
        // Both keys share one state: letting go of A while the left arrow is down sends no
        // release.
        const bool down = input.GetKey(b.key) || input.GetKey(b.alternative);
        if (down == held_[i]) continue;
        held_[i] = down;
        (target->*(down ? b.press : b.release))();
    }
    const bool booster = input.GetKey(engine::KeyCode::Space);
    // Slot 4 follows the four bindings; a further binding would need this index and the array's
    // size moved up.
    if (booster != held_[4]) {
        held_[4] = booster;
        if (GameManager* gm = GameManager::instance.get()) gm->metalXboosterHolding = booster;
    }
}

}  // namespace game
