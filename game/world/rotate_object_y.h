#pragma once
#include "engine/core/component.h"

namespace game {

// A slow turn about the vertical axis, for signs and rooftop props.
class RotateObjectY : public engine::Component {
public:
    float speed = -40;
    void Awake() override;
    void Update() override;
};

}  // namespace game
