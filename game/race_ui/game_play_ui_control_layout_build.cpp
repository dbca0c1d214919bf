// The first race's control-layout panel on the HUD: a backdrop, the two pictures of the
// layout (computer and phone) and a close button, waiting off to the right.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/ui_build.h"
#include "game/race_ui/game_play_ui.h"
#include "game/race_ui/hud_widgets.h"

namespace game {

void BuildControlLayoutPanel(GamePlayUI& hud) {
    engine::SceneObject& panel = ui_build::MakeFullScreen("controlLayoutPanel_GO", &hud.transform());
    hud.controlLayoutPanel_GO = &panel;
    hud.controlLayoutPanel_BgFade = &ui_build::AddImage(panel, {0, 0, 0, 0});
    engine::SceneObject& card = ui_build::MakeBox("controlLayoutPanel_Rect", &panel.transform(), {2000, 0}, {1300, 760});
    hud.controlLayoutPanel_Rect = engine::GetRectTransform(card);
    ui_build::AddImage(card, {0.08f, 0.09f, 0.13f, 0.95f});
    // Index 0 is hidden on the phone, index 1 elsewhere.
    const char* pictures[2] = {"control_layout_keyboard", "control_layout_phone"};
    for (size_t i = 0; i < 2; ++i) {
        engine::SceneObject& picture = ui_build::MakeBox("controlLayoutImage" + std::to_string(i), &card.transform(),
                                                         {0, 60}, {1200, 420});
        hud_widgets::LocalisedLabel(ui_build::AddText(picture, "", 48), pictures[i]);
        hud.controlLayoutImage[i] = &picture;
    }
    engine::SceneObject& close = ui_build::MakeBox("controlLayout_CloseBtn", &card.transform(), {0, -280}, {360, 120});
    ui_build::AddImage(close, {0.95f, 0.75f, 0.1f, 1});
    hud_widgets::LocalisedLabel(ui_build::AddText(ui_build::MakeBox("Text", &close.transform(), {0, 0}, {360, 120}), "", 48),
                                "ok");
    engine::Button& button = close.AddComponent<engine::Button>();
    hud.controlLayout_CloseBtn = &button;
    engine::Ref<GamePlayUI> target(&hud);
    button.onClick.AddListener([target] {
        if (target) target->ControlLayoutCloseAction();
    });
    panel.SetActive(false);
}

}  // namespace game
