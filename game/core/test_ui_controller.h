#pragma once
#include "engine/core/component.h"

namespace engine {
class Canvas;
class SceneObject;
}

namespace game {

// Developer panel: hides the canvases and toggles the HUD feed and the fog.
class TestUIController : public engine::Component {
public:
    engine::Ref<engine::Canvas> mainCanvas, settingsCanvas;
    bool offCanvas = false;
    engine::Ref<engine::SceneObject> accelerationButton, brakeButton;
    void Start() override;
    void OffTheCanvases();
    void DataFeedOnOff();
};

}  // namespace game
