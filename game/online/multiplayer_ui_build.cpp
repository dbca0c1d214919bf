// The lobby's scene data: "FX_Canvas/Multiplayer" with the room choice, the global room, the
// floor-tile pickers, the rules and the lobby's pop-ups.
#include "engine/core/scene_object.h"
#include "game/core/ui_build.h"
#include "game/online/multiplayer_ui.h"

namespace game {

Multiplayer_UI& BuildMultiplayerUI(engine::Transform& fxCanvas) {
    engine::SceneObject& root = ui_build::MakeFullScreen("Multiplayer", &fxCanvas);
    return root.AddComponent<Multiplayer_UI>();
}

}  // namespace game
