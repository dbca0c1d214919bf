#pragma once
#include "engine/core/component.h"

namespace game {

// A windmill fan: turns while the road says a windmill set is near and the race runs.
class RotateObject : public engine::Component {
public:
    float speed = 0;
    void Awake() override;
    void Update() override;
};

}  // namespace game
