#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine { class Transform; }

namespace game {

// The screen vignette, which opens up with the throttle.
class LUT_FlareController : public engine::Component {
public:
    float initialCanvasVigniteScale = 1;
    engine::Ref<engine::Transform> canvasVignite;

    void Start() override;
    void Update() override;

    // The throttle's weight for a camera type; 0 for a type that leaves the scale alone.
    static float CameraFactor(int cameraType, int car);
};

}  // namespace game

namespace game {
// The vignette's canvas: dark edges that the throttle pushes out of view.
void BuildVignette();
}  // namespace game
