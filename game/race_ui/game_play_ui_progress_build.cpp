// The progress map's scene data: a vertical strip at the right edge with one pin per racer,
// the two places the pause layer moves it to for the camera, and the camera button's place in
// a career race. Also the places of the in-race tips and the booster's meter, glow and bolts.
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include <cmath>

#include "game/core/ui_build.h"
#include "game/driving/fixed_joystick.h"
#include "game/race_ui/hud_widgets.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

using namespace hud_widgets;

constexpr float kMapHeight = 400;

// A box whose pivot sits at `anchor` of the parent, moved by `position`.
engine::SceneObject& Anchored(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size) {
    engine::SceneObject& o = ui_build::MakeBox(name, &parent, position, size);
    engine::RectTransform& r = *engine::GetRectTransform(o);
    r.SetAnchorMin(anchor);
    r.SetAnchorMax(anchor);
    r.SetPivot(anchor);
    r.SetAnchoredPosition(position);
    return o;
}

}  // namespace

engine::SceneObject& BuildProgressMap(GamePlayUI& hud, GamePause& pause) {
    engine::Transform& canvas = engine::SceneObject::Find("Canvas")->transform();
    engine::SceneObject& top = Anchored("TopPreviewMapPosition", canvas, {1, 0.5f}, {-70, 40}, {1, 1});
    engine::SceneObject& down = Anchored("DownPreviewMapPosition", canvas, {1, 0.5f}, {-70, 40}, {1, 1});
    pause.topPreviewMapPosition_Transform = &top.transform();
    pause.downPreviewMapPosition_Transform = &down.transform();

    engine::SceneObject& map = PanelBox("CareerRaceMode_GamePlay_PreviewMap_UI", top.transform(), {0, 0}, {44, kMapHeight});
    engine::SceneObject& finish = ui_build::MakeBox("Finish", &map.transform(), {0, kMapHeight / 2 + 34}, {44, 44});
    ui_build::AddImage(finish, kAccent, false).sprite = engine::Resources::Load<engine::Sprite>("UIElements/Flag");
    pause.careerRacemode_PreviewMap_Recttransform = engine::GetRectTransform(map);
    // Pins hang from the map's top edge: y 0 is the finish line, -height the start.
    engine::SceneObject& track = Anchored("PreviewMapParent", map.transform(), {0.5f, 1}, {0, 0}, {44, kMapHeight});
    hud.previewMapParent = engine::GetRectTransform(track);
    for (size_t i = 0; i < hud.careerRaceModePin_GO.size(); ++i) {
        engine::SceneObject& pin = Anchored("Pin_" + std::to_string(i), track.transform(), {0.5f, 1}, {0, -kMapHeight}, {30, 30});
        hud.careerRaceModePin_Image[i] = &Panel(pin, "Button");
        hud.careerRaceModePin_Image[i]->color = {1, 1, 1, 0.8f};
        hud.careerRacePreviewMapModePins_Recttransform[i] = engine::GetRectTransform(pin);
        hud.careerRaceModePin_GO[i] = &pin;
        pin.SetActive(false);
    }

    // Parked right of the screen; the countdown's end slides it in.
    engine::SceneObject& cameraPlace = Anchored("CameraButtonReferenceForCareerMode", canvas, {1, 1}, {400, -330}, {120, 120});
    pause.cameraButton_rectTransform_ReferenceForCareerMode = engine::GetRectTransform(cameraPlace);
    return map;
}

namespace {

// An object below `t` by name, also when it is hidden.
engine::SceneObject* Below(const engine::Transform& t, const char* name) {
    for (engine::Transform* c : t.children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (engine::SceneObject* found = Below(*c, name)) return found;
    }
    return nullptr;
}

// Eight emojis at 45-degree steps round the stick (the control the opacity editor's binding
// found), and the highlight's pointer turning to the one chosen.
void BuildEmojiWheel(GamePlayUI& hud) {
    engine::SceneObject* stick = hud.emojiTaunt_GO.get();
    if (!stick) return;
    hud.joystick_Script = stick->GetComponent<FixedJoystick>();
    if (engine::Transform* base = stick->transform().Find("Background"))
        hud.joystickBorder_Image = base->gameObject().GetComponent<engine::Image>();
    engine::SceneObject& wheel = ui_build::MakeBox("EmojiGroup", &stick->transform(), {0, 0}, {420, 420});
    for (int i = 0; i < 8; ++i) {
        const float a = (90 - 15 - 45.0f * float(i)) * 3.14159265f / 180;
        engine::SceneObject& emoji = ui_build::MakeBox("Emoji_" + std::to_string(i), &wheel.transform(),
                                                       {180 * std::cos(a), 180 * std::sin(a)}, {64, 64});
        ui_build::AddImage(emoji, {1, 1, 1, 1}, false).sprite = engine::Resources::Load<engine::Sprite>("Emoji/" + std::to_string(i));
    }
    wheel.SetActive(false);
    hud.emojiGroup_GO = &wheel;
    engine::SceneObject& highlight = ui_build::MakeBox("Highlight_EmojiSelection", &stick->transform(), {0, 0}, {1, 1});
    engine::SceneObject& pointer = ui_build::MakeBox("HighlightPlace", &highlight.transform(), {0, 0}, {1, 1});
    engine::SceneObject& mark = ui_build::MakeBox("Mark", &pointer.transform(), {0, 180}, {84, 84});
    Outline(mark, kAccent);
    hud.highlight_EmojiSelection = &highlight;
    hud.highlightPlaceOnEmojiSelection = engine::GetRectTransform(pointer);
    highlight.SetActive(false);
}

}  // namespace

void BuildSideFeatures(GamePlayUI& hud) {
    if (engine::SceneObject* panels = engine::SceneObject::Find("Canvas/TopRightPanel_UI")) {
        hud.tipReference[GamePlayUI::SpeedTip] = &ui_build::MakeBox("Onboarding_Speed_Reference", &panels->transform(), {0, 40}, {1, 1}).transform();
        hud.tipReference[GamePlayUI::HornTip] = &ui_build::MakeBox("Onboarding_Horn_Reference", &panels->transform(), {560, -40}, {1, 1}).transform();
    }
    if (engine::SceneObject* mask = engine::SceneObject::Find("Canvas/LeftTop_UI_AnimatedUI/OverTakeCombo_BG/BG_MASK")) {
        hud.tipReference[GamePlayUI::ComboTip] = &mask->transform();
        hud.turnOffMask = mask;
    }
    hud.leftTopAnimatedUI_Top = engine::SceneObject::Find("Canvas/LeftTop_UI_AnimatedUI");
    // The chase strip and the two panels that carry it for the camera.
    auto rect = [](const char* path) {
        engine::SceneObject* o = engine::SceneObject::Find(path);
        return o ? engine::GetRectTransform(*o) : nullptr;
    };
    hud.chaseModeTopPanel_UI = rect("Canvas/ChaseMode/ChaseModeTop_UI");
    hud.chaseModeBottomPanel_UI = rect("Canvas/ChaseMode/ChaseModeBottom_UI");
    hud.chaseTargetCars_UI_Transform = rect("Canvas/ChaseMode/ChaseModeTop_UI/Chase_Target_Cars");
    BuildEmojiWheel(hud);
    engine::SceneObject* booster = Below(engine::SceneObject::Find("Canvas")->transform(), "Booster");
    if (!booster) return;
    hud.teslaBooster_GO = booster;
    engine::SceneObject& glow = ui_build::MakeBox("TeslaBooster_Glow", &booster->transform(), {0, 0}, {190, 190});
    hud.teslaBooster_Glow_Image = &Panel(glow, "Button");
    hud.teslaBooster_Glow_Image->color = {0.0274f, 1, 0.8627f, 0};
    glow.transform().SetAsFirstSibling();
    engine::SceneObject& meter = ui_build::MakeBox("BoosterBG", &booster->transform(), {0, -95}, {150, 16});
    engine::Image& fill = ui_build::AddImage(meter, {0.0274f, 1, 0.8627f, 1}, false);
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    hud.boosterBG_Image = &fill;
    for (size_t i = 0; i < hud.boosterUI_Images.size(); ++i) {
        engine::SceneObject& bolt = ui_build::MakeBox("Bolt_" + std::to_string(i), &booster->transform(),
                                                      {-40.0f + 40.0f * float(i), 60}, {30, 30});
        hud.boosterUI_Images[i] = &ui_build::AddImage(bolt, {0.7f, 0.7f, 0.7f, 0.7f}, false);
        hud.boosterUI_Images[i]->sprite = engine::Resources::Load<engine::Sprite>("UIElements/Bolt");
    }
}

}  // namespace game
