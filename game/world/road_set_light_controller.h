#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine { class SceneObject; }

namespace game {

// Street lights of a road set, lit only while the set is near the camera.
class RoadSetLightController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> streetLight2;
    bool enableTheLights = false;
    float lightsVisibleDistance = 150;

    void Start() override;
    void Update() override;
};

}  // namespace game
