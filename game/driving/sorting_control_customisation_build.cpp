// The layout editor's scene data: the order keeper on the custom layout's container, a drag
// handler with its highlight on every control, and the save bound to the opacity panel's
// save button.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_build.h"
#include "game/driving/drag_ui.h"
#include "game/driving/sorting_control_customisation.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

constexpr const char* kDraggable[] = {"Accelerator", "Brake",          "Horn",    "Camera_Button", "LeftButton",
                                      "RightButton", "Steering_Image", "Booster", "Emoji_Taunt"};

void Draggable(engine::SceneObject& control) {
    auto& drag = control.AddComponent<Drag_UI>();
    engine::SceneObject& highlight = ui_build::MakeFullScreen("Highlight", &control.transform());
    ui_build::AddImage(highlight, {1, 0.76f, 0.23f, 0.35f}, false);
    highlight.SetActive(false);
    drag.button_HL_Rect = engine::GetRectTransform(highlight);
    drag.targetButton_HL_GO = &highlight;
}

}  // namespace

void BuildLayoutEditor() {
    engine::SceneObject* container = engine::SceneObject::Find(SortingControlCustomisation::kContainerPath);
    engine::SceneObject* hud = engine::SceneObject::Find("Canvas/GamePlay_UI");
    if (!container || !hud) return;
    auto& sorting = container->AddComponent<SortingControlCustomisation>();
    for (const char* name : kDraggable)
        if (engine::Transform* control = hud->transform().Find(name)) Draggable(control->gameObject());
    GamePlayUI* ui = hud->GetComponent<GamePlayUI>();
    if (!ui || !ui->editorSave_Button) return;
    engine::Ref<SortingControlCustomisation> target(&sorting);
    ui->editorSave_Button->onClick.AddListener([target] {
        if (target) target->SaveAndExit();
    });
}

}  // namespace game
