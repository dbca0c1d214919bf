// The drive button sets' scene data: the drive controls the HUD shows or hides, found below
// "Canvas/GamePlay_UI", and the HUD frames the pedals and the horn take for a scheme.
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_build.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

engine::SceneObject* Control(GamePlayUI& hud, const char* name) {
    engine::Transform* t = hud.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

// Near the places the placement gives the same controls, so that the 0.1 s before it runs
// shows nothing jump.
engine::RectTransform* Frame(GamePlayUI& hud, const char* name, engine::Vector2 at) {
    return engine::GetRectTransform(ui_build::MakeBox(name, &hud.transform(), at, {130, 130}));
}

}  // namespace

void BuildButtonSets(GamePlayUI& hud) {
    hud.accelerateButton = Control(hud, "Accelerator");
    hud.brakeButton = Control(hud, "Brake");
    hud.leftCustomControl_GO = Control(hud, "LeftButton");
    hud.rightCustom_GO = Control(hud, "RightButton");
    hud.steeringWheel_GO = Control(hud, "Steering_Image");
    if (engine::SceneObject* horn = Control(hud, "Horn")) hud.hornButton_Transform = engine::GetRectTransform(*horn);
    hud.referencePointFor_BA_Button_Right = Frame(hud, "referencePointFor_BA_Button_Right", {790, -330});
    hud.middleLeftUI_Transform = Frame(hud, "middleLeftUI_Transform", {330, -420});
    hud.topRightHornReference_Transform = Frame(hud, "topRightHornReference_Transform", {330, -200});
}

}  // namespace game
