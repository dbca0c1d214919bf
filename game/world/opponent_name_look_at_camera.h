#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"

namespace engine { class Transform; }

namespace game {

// Keeps a racer's name label turned towards the main camera.
class OpponentNameLookAtCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float timeDelayUpdate = 0;
    engine::Quaternion previousPosition;

    void Start() override;
    void Update() override;
    void OnDestroy() override { target.Reset(); }
};

}  // namespace game
