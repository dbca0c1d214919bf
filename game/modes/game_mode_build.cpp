// The mode picker's object on the garage's effects canvas.
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/modes/game_mode.h"

namespace game {

GameMode& BuildGameModePicker(engine::Transform& fxCanvas) {
    return engine::CreateUIObject("GameModeUI", &fxCanvas).AddComponent<GameMode>();
}

}  // namespace game
