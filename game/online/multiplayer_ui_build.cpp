// The lobby's scene data: "FX_Canvas/Multiplayer" with the room choice, the global room, the
// floor-tile pickers, the rules and the lobby's pop-ups.
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_build.h"
#include "game/online/multiplayer_ui.h"

namespace game {

Multiplayer_UI& BuildMultiplayerUI(engine::Transform& fxCanvas) {
    engine::SceneObject& root = ui_build::MakeFullScreen("Multiplayer", &fxCanvas);
    Multiplayer_UI& ui = root.AddComponent<Multiplayer_UI>();
    Multiplayer_UI::BuildLeaderboard(ui, root.transform());
    Multiplayer_UI::BuildPrivateRoom(ui, root.transform());
    Multiplayer_UI::BuildLeaderboardBoard(ui);
    // Parked beside the screen until the garage slides it in.
    engine::GetRectTransform(root)->SetAnchoredPosition({7000, 0});
    return ui;
}

}  // namespace game
