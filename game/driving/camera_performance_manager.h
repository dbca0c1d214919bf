#pragma once
#include "engine/core/component.h"

namespace game {

// Drops the race's post-processing when the game has it switched off, then removes itself.
class CameraPerformanceManager : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
