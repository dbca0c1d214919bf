#pragma once
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

// A glare drawn over the view where its object's position shows on screen.
class LensFlare final : public Component {
public:
    float brightness = 1;
    Color color = Color::White();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
