// The challenge HUD's scene data: the mission panel with its two lines, the speed bar with its
// marker and end labels, the progress bar and the icons, and the top and bottom groups that
// carry them and the rules' checkpoint bar for the camera in use. The timer and target
// read-outs on the right are the race HUD's panels.
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/race_ui/challenge_mode_ui_controller.h"
#include "game/race_ui/hud_widgets.h"

namespace game {

namespace {

using namespace hud_widgets;
using engine::Vector2;

// The mission panel is built with the top group's place and size. The bottom group, used by the
// top-down camera, is narrower, and the panel is stretched to fit when it moves there.
constexpr Vector2 kTopGroupAt{0, 250}, kTopGroupSize{880, 170};
constexpr Vector2 kBottomGroupAt{-60, -445}, kBottomGroupSize{760, 150};
// Both bars use this size, and half its width also places the end labels at -350 and 350.
constexpr Vector2 kBarSize{700, 16};
const engine::Color kTrack{0.13f, 0.19f, 0.3f, 1};

engine::RectTransform& Rect(engine::SceneObject& o) { return *engine::GetRectTransform(o); }

engine::Image& Plain(engine::SceneObject& o, engine::Color color) { return ui_build::AddImage(o, color, false); }

// A bar from 0 to 1 laid out as the engine's sliders expect: "Background", "Fill Area/Fill" and,
// when asked, "Handle Slide Area/Handle".
engine::Slider& Bar(const char* name, engine::Transform& parent, Vector2 at, bool handle) {
    engine::SceneObject& o = ui_build::MakeBox(name, &parent, at, kBarSize);
    Plain(ui_build::MakeFullScreen("Background", &o.transform()), kTrack);
    // The child names matter: BuildSpeedBar looks up "Fill Area" and "Handle Slide Area/Handle",
    // and the HUD finds its labels and marker through the same names.
    engine::SceneObject& area = ui_build::MakeFullScreen("Fill Area", &o.transform());
    engine::SceneObject& fill = ui_build::MakeFullScreen("Fill", &area.transform());
    Plain(fill, kAccent);
    auto& slider = o.AddComponent<engine::Slider>();
    slider.SetFillRect(&Rect(fill));
    if (handle) {
        engine::SceneObject& slide = ui_build::MakeFullScreen("Handle Slide Area", &o.transform());
        engine::SceneObject& knob = ui_build::MakeBox("Handle", &slide.transform(), {0, 0}, {56, 56});
        Plain(knob, kWhite).sprite = engine::Resources::Load<engine::Sprite>("UIElements/Car");
        slider.SetHandleRect(&Rect(knob));
    }
    // The bars only display values set by code, so input on them is switched off.
    slider.SetInteractable(false);
    return slider;
}

// A label hung at one end of the speed bar: `point`/`speed`/`text`.
engine::Text& EndLabel(engine::Transform& fillArea, const char* point, const char* speed, const char* text, float x) {
    // Three nested objects reproduce the path that FindObjects follows to the label. The outer one
    // sets the end of the bar, and the middle one lifts the text 36 units above it.
    engine::SceneObject& end = ui_build::MakeBox(point, &fillArea, {x, 0}, {10, 10});
    engine::SceneObject& holder = ui_build::MakeBox(speed, &end.transform(), {0, 36}, {160, 44});
    return Label(text, holder.transform(), {0, 0}, {160, 44}, 28, kSecondaryText);
}

void BuildSpeedBar(ChallengeModeUIcontroller& hud, engine::Transform& panel) {
    engine::Slider& speed = Bar("MaintainSpeed_Slider", panel, {0, -50}, true);
    // Bar has just made this child, and the handle too because it was asked for, so both lookups
    // are dereferenced directly.
    engine::Transform& fillArea = *speed.transform().Find("Fill Area");
    EndLabel(fillArea, "Starting_Point", "StartingPoint_Speed", "StartingPoint_Text", -kBarSize.x / 2);
    EndLabel(fillArea, "End_Point", "EndPoint_Speed", "EndingPoint_Text", kBarSize.x / 2);
    engine::Transform& handle = *speed.transform().Find("Handle Slide Area/Handle");
    // Being a child of the handle, the speed label travels along the bar with the marker.
    engine::SceneObject& marker = ui_build::MakeBox("CarCurrentSpeed_Text", &handle, {0, 46}, {120, 44});
    Label("CarCurrentSpeed", marker.transform(), {0, 0}, {120, 44}, 28, kWhite, true);
    // Stays hidden until CommonMission shows it, which it does for DriveDistance and MinMaxSpeed.
    speed.gameObject().SetActive(false);
    hud.speedBarGroup_GO = &speed.gameObject();
    hud.markerSpeedGroup_GO = &marker;
}

void BuildMissionPanel(ChallengeModeUIcontroller& hud, engine::Transform& challenge) {
    engine::SceneObject& panel = PanelBox("ChallengeStatus_BG", challenge, kTopGroupAt, kTopGroupSize);
    engine::Text& line = Label("MissionStatus_Text", panel.transform(), {0, 48}, {720, 52}, 36, kWhite, true);
    // This line's key is handed to the HUD directly, while the lower line's key is found by path
    // at start. Both begin on "empty" and get their wording from ChallengeMissionText during the
    // race.
    hud.missionLine_Key = &LocalisedLabel(line, "empty");
    LocalisedLabel(Label("ChallengeModeCurrentMission_Bottom", panel.transform(), {0, 6}, {720, 44}, 28, kSecondaryText),
                   "empty");
    BuildSpeedBar(hud, panel.transform());
    // Sits in the same place as the speed bar. They do not clash, because both start hidden and no
    // challenge type shows the two together.
    engine::Slider& progress = Bar("Progress_Slider", panel.transform(), {0, -50}, false);
    progress.gameObject().SetActive(false);
    hud.progress_Slider = &progress;
    const auto icon = [&](const char* name, const char* glyph) -> engine::SceneObject& {
        // The x is -350 - 40 = -390, just left of the bar. Flag and clock can share it, since the
        // flag serves the two finish line types and the clock the two high speed types.
        engine::SceneObject& o = ui_build::MakeBox(name, &panel.transform(), {-kBarSize.x / 2 - 40, -50}, {48, 48});
        Plain(o, kAccent).sprite = engine::Resources::Load<engine::Sprite>(std::string("UIElements/") + glyph);
        o.SetActive(false);
        return o;
    };
    hud.finishFlag_GO = &icon("FinishFlag_Icon", "Flag");
    hud.clock_GO = &icon("Clock_Icon", "Clock");
}

}  // namespace

// Needs the pop-up canvas to exist already and does nothing without it. It has to run before the
// HUD's Start, which looks for this label once.
void BuildChallengeTypeText() {
    engine::SceneObject* canvas = engine::SceneObject::Find("/Challenge_Chase_SuggestionPopup_Canvas");
    engine::Transform* group = canvas ? canvas->transform().Find("BuyCar_Popup/ChallengeMode") : nullptr;
    if (!group) return;
    LocalisedLabel(Label("ChallengeType_Text", *group, {0, -110}, {1000, 110}, 40, kSecondaryText), "empty");
}

ChallengeModeUIcontroller& BuildChallengeModeUI() {
    engine::Transform& canvas = engine::SceneObject::Find("Canvas")->transform();
    engine::Transform& challenge = engine::SceneObject::Find("Canvas/ChallengeMode")->transform();
    // Both groups begin empty. The mission panel is first a child of "ChallengeMode" itself and
    // enters one of them when CameraChallengeModeUI runs.
    ui_build::MakeBox("ChallengeMode_TopUI", &challenge, kTopGroupAt, kTopGroupSize);
    ui_build::MakeBox("ChallengeMode_BottomUI", &challenge, kBottomGroupAt, kBottomGroupSize);
    engine::SceneObject& holder = ui_build::MakeFullScreen("ChallengeModeGameUI", &canvas);
    // The component comes before the panel because BuildMissionPanel stores references in it.
    ChallengeModeUIcontroller& hud = holder.AddComponent<ChallengeModeUIcontroller>();
    BuildMissionPanel(hud, challenge);
    return hud;
}

}  // namespace game
