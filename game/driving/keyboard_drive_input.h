#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ButtonManager;

// On the desktop the keyboard presses the on-screen drive buttons: left and right arrows (A,
// D) steer, up (W) accelerates, down (S) brakes, Space holds car 14's booster. Only changes
// of a key are passed on, so a finger on a button is not overruled by an idle key.
class KeyboardDriveInput : public engine::Component {
public:
    engine::Ref<ButtonManager> buttons;

    void Update() override;
    void OnDestroy() override { buttons.Reset(); }

private:
    std::array<bool, 5> held_{};
};

}  // namespace game
