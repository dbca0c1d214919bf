#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
class Text;
}

namespace game {

// The online component. For now it holds what the rest of the game uses of it: the toast
// text, the blocker overlay and its text lines.
class NetworkClient : public engine::Component {
public:
    static inline engine::Ref<NetworkClient> instance;
    std::string ToastMessage_String;

    engine::Ref<engine::SceneObject> blocker;
    engine::Ref<engine::Text> blocker_StatusText;
    engine::Ref<engine::Text> blocker_GameTips_Text;

    void Awake() override;
};

}  // namespace game
