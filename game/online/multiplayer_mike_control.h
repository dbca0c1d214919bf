#pragma once
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

// The lobby's microphone button: grey, loading, green, talking pulse and red. Without a voice
// service only grey and loading are ever shown.
class MultiplayerMikeControl : public engine::Component {
public:
    static inline engine::Ref<MultiplayerMikeControl> instance;

    std::array<std::shared_ptr<engine::Sprite>, 3> mike_Sprite;  // grey, green, red
    engine::Ref<engine::Image> mikeButton;
    engine::Ref<engine::RectTransform> mikeBGImage_Rect;
    engine::Ref<engine::SceneObject> loadingImage_GO;
    engine::Ref<engine::Transform> loadingImage_Transform;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void GreySprite();
    void LoadingMike();
    void GreenSprite();
    void RedSprite();
    void MikeWhileTalking();
    void MikeReset();

private:
    void SetSprite(int index);
    void StopBackground();
    void HideSpinner();
};

// The button at `position` of `parent`: a press asks the client for the voice channel.
MultiplayerMikeControl& BuildMultiplayerMikeControl(engine::Transform& parent, float x, float y);

}  // namespace game
