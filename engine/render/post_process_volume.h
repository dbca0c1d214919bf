#pragma once
#include "engine/core/component.h"

namespace engine {

// Screen effects blended in by weight: everywhere when global, else inside the object's
// bounds. The game removes the whole object to turn the effects off for good.
class PostProcessVolume final : public Component {
public:
    float weight = 1;  // 0..1
    bool isGlobal = true;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
