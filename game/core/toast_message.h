#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

// Spawns the toasts (callers write NetworkClient::ToastMessage_String, then call
// ToastMessagePass) and pulses the blocker overlay's background while it is shown.
class ToastMessage : public engine::Component {
public:
    static constexpr const char* kTemplate = "UIElements/ToastTesting";
    static inline engine::Ref<ToastMessage> instance;

    float percentageForHeightToast = 20;
    engine::Ref<engine::RectTransform> toast_InstantiateReference;
    engine::Ref<engine::Image> bg_FadeOut_Image;
    engine::Ref<engine::SceneObject> blocker;
    bool updateOnceForFadeOut = false;
    bool updateOnceForFadeIn = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // `richText` false shows the text as it stands, for texts from other players.
    void ToastMessagePass(bool richText = true);

private:
    engine::Routine ComputeRiseHeight();
    engine::Tween pulse_;
};

// Registers the toast template: a rect with a label that ToastPopupMessage moves.
void RegisterToastTemplate();
// The host on its own object under `canvas`, with the anchor toasts rise from, and the template.
ToastMessage& BuildToastHost(engine::SceneObject& canvas);

}  // namespace game
