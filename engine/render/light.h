#pragma once
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

// A light source; directional and spot lights shine along their transform's forward.
class Light final : public Component {
public:
    enum class Type { Directional, Point, Spot };

    Type type = Type::Point;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;      // point and spot
    float spotAngle = 30;  // full cone angle in degrees, spot only

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
