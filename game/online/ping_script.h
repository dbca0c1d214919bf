#pragma once
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// The latency indicator of a room: the server's answer time once a second, in three colours.
class PingScript : public engine::Component {
public:
    engine::Ref<engine::Image> ping_Image;
    std::array<std::shared_ptr<engine::Sprite>, 3> pingSprite;
    engine::Ref<engine::Text> pingLevel_Text;
    engine::Ref<engine::SceneObject> pingIcon_GO;
    float greenSignalWifi = 150, orangeSignalWifi = 250;  // ms
    engine::Color green{0.3372f, 0.7921f, 0.0039f, 1}, orange{1, 0.5627f, 0, 1}, red{1, 0.2311f, 0.4384f, 1};

    void Update() override;
    void OnDestroy() override;

private:
    void ShowPing(float ms);
    float elapsed_ = 0;
};

// The indicator at the top right of `canvas`, hidden until the player is in a room.
PingScript& BuildPingScript(engine::Transform& canvas);

}  // namespace game
