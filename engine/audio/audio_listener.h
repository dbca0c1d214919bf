#pragma once
#include "engine/core/component.h"

namespace engine {

// The ears of the scene, usually on the camera. With several enabled, the one enabled last
// hears.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
