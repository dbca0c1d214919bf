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
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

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
    // Every control the placement moves; the side buttons already sit in their shared frame.
    engine::SceneObject* pauseLayer = engine::SceneObject::Find("Canvas/GamePauseUI");
    if (GamePause* pause = pauseLayer ? pauseLayer->GetComponent<GamePause>() : nullptr)
        for (const GamePause::Rect* control :
             {&pause->accelerator_Recttransform, &pause->brake_Recttransform, &pause->horn_Recttransform,
              &pause->camera_Recttransform, &pause->leftButton_Recttransform, &pause->rightButton_Recttransform,
              &pause->steering_Recttransform, &pause->booster_RectTransform, &pause->emoji_RectTransform})
            if (*control) Draggable((*control)->gameObject());
    GamePlayUI* ui = hud->GetComponent<GamePlayUI>();
    if (!ui || !ui->editorSave_Button) return;
    engine::Ref<SortingControlCustomisation> target(&sorting);
    ui->editorSave_Button->onClick.AddListener([target] {
        if (target) target->SaveAndExit();
    });
}

}  // namespace game
