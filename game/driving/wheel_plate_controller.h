#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine { class SceneObject; }

namespace game {

// On a rim model: the brake calliper and disc, which only the garage and landing cars show.
class WheelPlateController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> brakeShoe, brakePlateCircle;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
