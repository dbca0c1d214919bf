#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

// Drops a 3D sound object of the race on low-end devices, which cannot spare its voice.
class ThreeDAudioControlScript : public engine::Component {
public:
    engine::Ref<engine::SceneObject> audioObject;

    void Start() override;
};

}  // namespace game
