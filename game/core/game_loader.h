#pragma once
#include "engine/core/component.h"

namespace engine { class SceneObject; }

namespace game {

// Places the player's car when a race scene is created.
class GameLoader : public engine::Component {
public:
    engine::Ref<engine::SceneObject> userCar;
    int selectedCarIndex = 0;
    void Awake() override;
    void OnDestroy() override { userCar.Reset(); }
};

}  // namespace game
