// The settings panel's scene data: the persistent canvas, the backdrop, and the panel parked
// off screen at the right with its rows, the music dial and the close button.
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/ui_build.h"
#include "game/menus/circular_range_control.h"
#include "game/menus/menu_widgets.h"
#include "game/menus/settings.h"
#include "game/menus/settings_canvas.h"

namespace game {

namespace {

using namespace menu_widgets;
using engine::Vector2;

// An accent frame over a choice: the selected object; the deselected one is a faint veil.
engine::SceneObject& Marker(const char* name, engine::Transform* parent, bool selected) {
    engine::SceneObject& o = ui_build::MakeFullScreen(name, parent);
    engine::Image& image = Panel(o, "Button");
    image.raycastTarget = false;
    image.fillCenter = !selected;
    image.color = selected ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0.25f};
    return o;
}

void Row(const char* caption, engine::Transform* group, float y) {
    engine::Text& label = Label(std::string(caption) + "_Caption", group, {-430, y}, {420, 80}, caption, 36, kSecondaryText);
    label.alignment = engine::TextAnchor::MiddleLeft;
}

Settings::Switch Choice(const char* row, const char* first, const char* second, engine::Transform* group, float y) {
    Row(row, group, y);
    Settings::Switch s;
    engine::Button& a = TextButton(std::string(first) + "_Button", group, {-20, y}, {300, 90}, first, false);
    engine::Button& b = TextButton(std::string(second) + "_Button", group, {310, y}, {300, 90}, second, false);
    s.first_Button = &a;
    s.second_Button = &b;
    s.firstSelected = &Marker("Selected", &a.gameObject().transform(), true);
    s.firstDeselected = &Marker("Deselected", &a.gameObject().transform(), false);
    s.secondSelected = &Marker("Selected", &b.gameObject().transform(), true);
    s.secondDeselected = &Marker("Deselected", &b.gameObject().transform(), false);
    return s;
}

void BuildDistance(Settings& settings, engine::Transform* group, float y) {
    Row("DISTANCE", group, y);
    engine::SceneObject& distance = ui_build::MakeBox("Distance", group, {145, y}, {630, 90});
    Label("Km_Text", &distance.transform(), {-220, 0}, {160, 80}, "KM", 36);
    Label("Miles_Text", &distance.transform(), {220, 0}, {160, 80}, "MILES", 36);
    engine::Button& toggle = TextButton("DistanceToggle_Button", &distance.transform(), {0, 0}, {220, 80}, "", false);
    settings.distanceKm_Button = &toggle;
    engine::SceneObject& knob = PanelBox("DistanceKnob", &toggle.gameObject().transform(), {52, 0}, {100, 64}, "Button");
    knob.GetComponent<engine::Image>()->raycastTarget = false;
    settings.milesToggle_onOff_Image = engine::GetRectTransform(knob);
}

void BuildVoiceGuide(Settings& settings, engine::Transform* group, float y) {
    Row("VOICE GUIDE", group, y);
    engine::Button& voice = TextButton("VoiceGuide_Button", group, {145, y}, {630, 90}, "", false);
    settings.mariVoiceOverAudio_Button = &voice;
    engine::Transform* t = &voice.gameObject().transform();
    settings.mariaVoiceOverAudioHLBG_GO = &Marker("VoiceOn", t, true);
    settings.mariaVoiceOverAudioHLdisable_GO = &Marker("VoiceOff", t, false);
    Label("VoiceOn_Text", &settings.mariaVoiceOverAudioHLBG_GO->transform(), {0, 0}, {600, 80}, "ON", 36, kAccent);
    Label("VoiceOff_Text", &settings.mariaVoiceOverAudioHLdisable_GO->transform(), {0, 0}, {600, 80}, "OFF", 36);
}

void BuildMusicDial(engine::Transform* group) {
    engine::Transform* knobs = &ui_build::MakeBox("SoundKnob", group, {640, 120}, {300, 420}).transform();
    engine::SceneObject& dial = ui_build::MakeBox("BG_Music_Knob", knobs, {0, 40}, {240, 240});
    CircularRangeControl& control = dial.AddComponent<CircularRangeControl>();
    control.Origin = &dial.transform();
    control.musicCircularBG_Image = &Panel(dial, "Card");
    engine::SceneObject& arc = ui_build::MakeFullScreen("ImageSelected", &dial.transform());
    engine::Image& fill = ui_build::AddImage(arc, kAccent, false);
    fill.type = engine::ImageType::Filled;
    control.ImageSelected = &fill;
    engine::SceneObject& inner = PanelBox("Inner", &dial.transform(), {0, 0}, {180, 180}, "Panel");
    inner.GetComponent<engine::Image>()->raycastTarget = false;
    control.Angle = &Label("Angle", &dial.transform(), {0, 0}, {160, 80}, "100", 48);
    engine::SceneObject& knob = ui_build::MakeBox("Knob", &dial.transform(), {0, 0}, {240, 240});
    control.knobRotation = &knob.transform();
    Icon("KnobMark", "ArrowUp", &knob.transform(), {0, 100}, 36, {1, 1, 1, 1});
    control.arrowGuide_MUSIC = &Icon("ArrowGuide", "Replay", &dial.transform(), {0, 0}, 230, {1, 1, 1, 0.35f}).gameObject();
    Label("Music_Text", knobs, {0, -120}, {280, 60}, "MUSIC", 28, kSecondaryText);
    engine::Button& mute = TextButton("Mute_Button", knobs, {0, -180}, {120, 70}, "", false);
    control.mute_Button = &mute;
    control.muteIcon = &Icon("Mute_Icon", "Mute", &mute.gameObject().transform(), {0, 0}, 48, kAccent).gameObject();
    control.unmuteIcon = &Icon("Unmute_Icon", "Sound", &mute.gameObject().transform(), {0, 0}, 48, kAccent).gameObject();
    auto& trigger = dial.AddComponent<engine::EventTrigger>();
    engine::Ref<CircularRangeControl> target(&control);
    trigger.onDrag.AddListener([target](engine::PointerEventData&) {
        if (target) target->DragOnCircularArea(false);
    });
    trigger.onPointerUp.AddListener([target](engine::PointerEventData&) {
        if (target && target->CircularButtonState == CircularRangeControl::State::DRAGGING) target->OnReleasePlayerPreferenceSet();
    });
    trigger.onPointerClick.AddListener([target](engine::PointerEventData&) {
        if (!target) return;
        if (target->CircularButtonState == CircularRangeControl::State::DRAGGING) target->DragOnCircularArea(true);
        else target->OnClick();
    });
}

}  // namespace

Settings& BuildSettingsCanvas() {
    engine::SceneObject& canvas = ui_build::MakeCanvas("Settings_Canvas", 50);
    engine::SceneObject::DontDestroyOnLoad(&canvas);
    canvas.AddComponent<SettingsCanvas>();
    engine::SceneObject& fade = ui_build::MakeFullScreen("SettingsBGfade", &canvas.transform());
    ui_build::AddImage(fade, {0, 0, 0, 0});
    fade.GetComponent<engine::Image>()->color = {0.05f, 0.07f, 0.13f, 0};
    engine::SceneObject& panel = PanelBox("SettingsPanel", &canvas.transform(), {Settings::kHiddenX, -30}, {1500, 860});
    Settings& settings = panel.AddComponent<Settings>();
    Label("Title", &panel.transform(), {0, 360}, {800, 90}, "SETTINGS", 48);
    engine::Transform* group = &ui_build::MakeBox("Settings_Group", &panel.transform(), {-100, 0}, {1300, 700}).transform();
    settings.language = Choice("LANGUAGE", "ENGLISH", "FRANCAIS", group, 230);
    settings.acceleration = Choice("ACCELERATION", "MANUAL", "AUTOMATIC", group, 110);
    BuildDistance(settings, group, -10);
    BuildVoiceGuide(settings, group, -130);
    BuildMusicDial(group);
    engine::Transform* closeParent = &ui_build::MakeBox("CloseButtonPArent", &panel.transform(), {0, -350}, {400, 110}).transform();
    settings.settingsclose_Button = &TextButton("Close_Button", closeParent, {0, 0}, {320, 100}, "CLOSE");
    canvas.GetComponent<engine::Canvas>()->SetEnabled(false);
    return settings;
}

}  // namespace game
