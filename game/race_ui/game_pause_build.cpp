// The pause stand-in's scene data: its object on the race canvas, and the camera button's
// listener that cycles the views.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/core/ui_build.h"
#include "game/race_ui/game_pause.h"

namespace game {

GamePause& BuildGamePause() {
    engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
    GamePause& pause = ui_build::MakeFullScreen("GamePauseUI", canvas ? &canvas->transform() : nullptr)
                           .AddComponent<GamePause>();
    engine::SceneObject* button = engine::SceneObject::Find("Canvas/GamePlay_UI/Camera_Button");
    if (engine::Button* camera = button ? button->GetComponent<engine::Button>() : nullptr) {
        engine::Ref<GamePause> target(&pause);
        camera->onClick.AddListener([target] {
            if (target) target->CameraToggle();
        });
    }
    return pause;
}

}  // namespace game
