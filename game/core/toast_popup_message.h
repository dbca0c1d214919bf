#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// One spawned toast: it rises from its anchor for 2 s, then removes itself.
class ToastPopupMessage : public engine::Component {
public:
    static constexpr float kLifetime = 2;

    engine::Ref<engine::RectTransform> toast_Transform;
    engine::Ref<engine::SceneObject> toast_GO;
    engine::Ref<engine::Text> toastMessage_Text;
    // The text handed over when the toast was raised, so that toasts raised in one frame
    // keep their own texts.
    std::string message;

    void Start() override;
    void ToastMessagePass(const std::string& text);

private:
    engine::Routine RemoveAfterLifetime();
};

}  // namespace game
