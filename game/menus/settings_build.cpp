// The settings panel's scene data: the persistent canvas, the backdrop, and the panel parked
// off screen at the right with its rows, the music dial and the close button.
#include <cctype>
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
#include "game/core/audio_ui_soundscript.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_build.h"
#include "game/menus/circular_range_control.h"
#include "game/menus/menu_widgets.h"
#include "game/menus/main_menu.h"
#include "game/menus/settings.h"
#include "game/menus/settings_canvas.h"

namespace game {

namespace {

using namespace menu_widgets;
using engine::Vector2;

// The key of a caption's text: "HAND LAYOUT" is "ui_hand_layout".
std::string KeyOf(const char* caption) {
    // Only spaces and letter case change, so "FRANCAIS" gives "ui_francais". The cast to unsigned
    // char is needed because std::tolower is undefined for negative char values.
    std::string key = "ui_";
    for (const char* c = caption; *c; ++c) key += *c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(*c)));
    return key;
}

// An accent frame over a choice: the selected object; the deselected one is a faint veil.
engine::SceneObject& Marker(const char* name, engine::Transform* parent, bool selected) {
    engine::SceneObject& o = ui_build::MakeFullScreen(name, parent);
    engine::Image& image = Panel(o, "Button");
    // The marker is stretched over its button, so it stays out of the pointer hit tests.
    image.raycastTarget = false;
    // Without its centre the selected marker is just a frame round the caption; the deselected one
    // is filled, and its quarter opacity lets the caption show through.
    image.fillCenter = !selected;
    image.color = selected ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0.25f};
    return o;
}

void Row(const char* caption, engine::Transform* group, float y) {
    engine::Text& label =
        *KeyLabel(std::string(caption) + "_Caption", group, {-430, y}, {420, 80}, KeyOf(caption), 36, kSecondaryText)
             .CharacSelectionName;
    label.alignment = engine::TextAnchor::MiddleLeft;
}

// Builds a caption with two buttons, each holding both of its markers. Nothing here hides a
// marker, so the row shows no choice until Show or ShowNeither runs on the returned Switch. The
// presses are not wired here either.
Settings::Switch Choice(const char* row, const char* first, const char* second, engine::Transform* group, float y) {
    Row(row, group, y);
    Settings::Switch s;
    engine::Button& a = KeyButton(std::string(first) + "_Button", group, {-20, y}, {300, 90}, KeyOf(first), false);
    engine::Button& b = KeyButton(std::string(second) + "_Button", group, {310, y}, {300, 90}, KeyOf(second), false);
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
    // Covers the same width as the two buttons of a Choice row: 145 minus 315 is -170 and 145 plus
    // 315 is 460, the outer edges of 300 wide buttons centred at -20 and 310.
    engine::SceneObject& distance = ui_build::MakeBox("Distance", group, {145, y}, {630, 90});
    KeyLabel("Km_Text", &distance.transform(), {-220, 0}, {160, 80}, "ui_km", 36);
    KeyLabel("Miles_Text", &distance.transform(), {220, 0}, {160, 80}, "ui_miles", 36);
    engine::Button& toggle = TextButton("DistanceToggle_Button", &distance.transform(), {0, 0}, {220, 80}, "", false);
    settings.distanceKm_Button = &toggle;
    // The knob is built on the side of the miles text. At x 52 and 100 wide it ends at 102, just
    // inside the toggle's half width of 110. The panel moves it through milesToggle_onOff_Image.
    engine::SceneObject& knob = PanelBox("DistanceKnob", &toggle.gameObject().transform(), {52, 0}, {100, 64}, "Button");
    knob.GetComponent<engine::Image>()->raycastTarget = false;
    settings.milesToggle_onOff_Image = engine::GetRectTransform(knob);
}

// Under the sound knobs: the switch that tints the garage with the car's paint.
void BuildGarageBackground(Settings& settings, engine::Transform* group) {
    // The group sits at -100 in the panel, so x 690 here is 590 there. With a width of 300 the row
    // ends at 740, inside the panel's half width of 750.
    engine::SceneObject& row = ui_build::MakeBox("GARAGE BG COLOR", group, {690, -345}, {300, 120});
    engine::Text& caption = Label("Caption", &row.transform(), {0, 30}, {300, 50}, "", 28, kSecondaryText);
    auto& key = caption.gameObject().AddComponent<DynamicLocalizationKey>();
    key.CharacSelectionName = &caption;
    key.SetKeyForText("garage_bg_color");
    engine::Button& toggle = TextButton("GARAGE BG COLOR_Button", &row.transform(), {0, -25}, {220, 64}, "", false);
    settings.garageBG_OnOff_Button = &toggle;
    // Built at -52, the place CheckGarageBGColor gives it for a nonzero garageBGcolor; for zero
    // that routine slides it to 52.
    engine::SceneObject& knob = PanelBox("GarageBGKnob", &toggle.gameObject().transform(), {-52, 0}, {100, 52}, "Button");
    knob.GetComponent<engine::Image>()->raycastTarget = false;
    settings.garageBG_OnOff_Image = engine::GetRectTransform(knob);
}

void BuildVoiceGuide(Settings& settings, engine::Transform* group, float y) {
    Row("VOICE GUIDE", group, y);
    engine::Button& voice = TextButton("VoiceGuide_Button", group, {145, y}, {630, 90}, "", false);
    settings.mariVoiceOverAudio_Button = &voice;
    engine::Transform* t = &voice.gameObject().transform();
    settings.mariaVoiceOverAudioHLBG_GO = &Marker("VoiceOn", t, true);
    settings.mariaVoiceOverAudioHLdisable_GO = &Marker("VoiceOff", t, false);
    // Each text is a child of its marker, so switching the markers switches between the "on" and
    // "off" texts too, and no separate text update is needed.
    KeyLabel("VoiceOn_Text", &settings.mariaVoiceOverAudioHLBG_GO->transform(), {0, 0}, {600, 80}, "ui_on", 36, kAccent);
    KeyLabel("VoiceOff_Text", &settings.mariaVoiceOverAudioHLdisable_GO->transform(), {0, 0}, {600, 80}, "ui_off", 36);
}

// A choice button with its selected and deselected objects, named as the panel finds them.
engine::Button& Option(const std::string& name, engine::Transform* row, float x, float width, const char* caption,
                       const char* selected, const char* deselected) {
    // The names are a contract with FindControls, which looks the button and both markers up by
    // path, for example "Controls_BG/Tilt_Button/Tilt_Selected". Rename one here and the reference
    // there ends up null.
    engine::Button& b = KeyButton(name, row, {x, 0}, {width, 72}, KeyOf(caption), false, 30);
    Marker(selected, &b.gameObject().transform(), true);
    Marker(deselected, &b.gameObject().transform(), false);
    return b;
}

void BuildControls(Settings& settings, engine::Transform* group, float y) {
    Row("CONTROLS", group, y);
    // A holder at x 0, so the options' offsets count from the same middle as the rest of the
    // group. Tilt at -70 and 200 wide starts at -170, in line with the rows above and below.
    engine::Transform* row = &ui_build::MakeBox("Controls_BG", group, {0, y}, {10, 72}).transform();
    Option("Tilt_Button", row, -70, 200, "TILT", "Tilt_Selected", "Tilt_Deselected");
    Option("Button_Button", row, 140, 200, "BUTTONS", "Button_Selected", "Button_Deselected");
    // The wheel has no markers of its own. Choosing it is shown by ControlsStearing deselecting
    // both tilt and buttons.
    engine::Button& wheel = KeyButton("Steering_Button", row, {350, 0}, {200, 72}, "ui_wheel", false, 30);
    settings.controls_Stearing_Button = &wheel;
    // The listener keeps a Ref and tests it at each press, so a press with no panel behind it does
    // nothing.
    engine::Ref<Settings> target(&settings);
    wheel.onClick.AddListener([target] {
        if (target) target->ControlsStearing();
    });
}

void BuildHandLayout(Settings& settings, engine::Transform* group, float y) {
    Row("HAND LAYOUT", group, y);
    engine::Transform* row = &ui_build::MakeBox("ControlCustomization", group, {0, y}, {10, 72}).transform();
    // The marker names mix upper and lower case, and FindControls repeats them letter for letter;
    // keep both places the same.
    engine::Button& left = Option("Left_Button", row, -70, 200, "LEFT", "LEFT HAND_Selected", "LEFT HAND_Deselected");
    engine::Button& right = Option("Right_Button", row, 140, 200, "RIGHT", "Right_Selected", "RIGHT_Deselected");
    Option("Customize_Button", row, 350, 200, "CUSTOM", "Custom_Selected", "CUSTOM_Deselected");
    // The button gets a box of its own because the layout actions show and hide "Edit" as a whole
    // through customiseEditButton_GO.
    engine::SceneObject& edit = ui_build::MakeBox("Edit", row, {525, 0}, {130, 72});
    KeyButton("Edit_Button", &edit.transform(), {0, 0}, {130, 72}, "ui_edit", true, 26);
    // The same two buttons as the pause layer greys them while the layout is edited.
    settings.leftHandControl_Button = &left;
    settings.rightHandControl_Button = &right;
    // The images and texts are kept along with the buttons because
    // LeftHandControlRightHandControlInteractable puts their opacity back to 1 when it enables the
    // buttons.
    settings.leftHandButton_Image = left.gameObject().GetComponent<engine::Image>();
    settings.rightHandButton_Image = right.gameObject().GetComponent<engine::Image>();
    // Relies on KeyButton giving the button a child named "Label" that carries the Text, as the
    // result of Find is used directly.
    settings.leftHand_Text = left.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    settings.rightHand_Text = right.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
}

// The calibration pop-up over its dimmer: set the straight position, reset it, or close.
void BuildCalibration(Settings& settings, engine::SceneObject& canvas, engine::Transform* group, float y) {
    Row("TILT", group, y);
    // The dimmer hangs on the canvas and not on the panel, so it fills the screen and does not
    // move when the panel slides. It starts clear and lets presses through.
    engine::SceneObject& dimmer = ui_build::MakeFullScreen("GameLoad_BG", &canvas.transform());
    settings.gameLoadBG_Image = &ui_build::AddImage(dimmer, {0, 0, 0, 0}, false);
    engine::SceneObject& popup = PanelBox("Calibration_Popup", &dimmer.transform(), {0, 0}, {900, 440}, "Card");
    Label("Calibration_Text", &popup.transform(), {0, 110}, {820, 140}, "Hold the device as you do when driving straight", 36);
    engine::Ref<Settings> target(&settings);
    engine::Ref<engine::SceneObject> shown(&popup);
    // Captures both references by value, because the listener runs long after this function's
    // locals are gone.
    auto close = [target, shown] {
        if (target) target->CalibrateButtonPopupOut();
        if (shown) shown->SetActive(false);
    };
    KeyButton("CalibrateSet_Button", &popup.transform(), {-210, -100}, {360, 100}, "ui_set_straight").onClick.AddListener([target] {
        if (target) target->CalibrateConfirmationButton();
    });
    KeyButton("CalibrateReset_Button", &popup.transform(), {210, -100}, {360, 100}, "ui_reset", false).onClick.AddListener([target, shown] {
        if (target) target->CalibrateResetButtonAction();
        if (shown) shown->SetActive(false);
    });
    engine::Button& closeButton = TextButton("CalibrateClose_Button", &popup.transform(), {400, 170}, {80, 80}, "", false);
    closeButton.onClick.AddListener(close);
    Icon("Close_Icon", "Close", &closeButton.gameObject().transform(), {0, 0}, 44, kAccent);
    // Stays inactive until the listener of "Calibrate_Button" below shows it.
    popup.SetActive(false);
    // Spans the first two options of the rows above: centred at 35 and 410 wide, it runs from -170
    // to 240, where the second option, centred at 140 and 200 wide, also ends.
    KeyButton("Calibrate_Button", group, {35, y}, {410, 72}, "ui_calibrate", false).onClick.AddListener([target, shown] {
        if (!target) return;
        target->CalibrateButtonPopupIn();
        if (shown) shown->SetActive(true);
    });
}

// The control layout picture: keys on a computer; on a phone the on-screen controls, and the
// keys too, for a phone build played at a desk.
void BuildHelp(Settings& settings, engine::SceneObject& canvas, engine::Transform* panel) {
    settings.helpButton = &TextButton("Help_Button", panel, {660, 360}, {90, 90}, "?", false);
    engine::SceneObject& help = ui_build::MakeFullScreen("ControlLayoutPanel", &canvas.transform());
    settings.controlLayoutPanel_GO = &help;
    settings.controlLayoutPanel_BgFade = &ui_build::AddImage(help, {0, 0, 0, 0});
    // Parked to the right like the panel itself: at x 2000 and 1300 wide, its left edge is at
    // 1350. The panel brings it in through controlLayoutPanel_Rect.
    engine::SceneObject& card = PanelBox("ControlLayout_Rect", &help.transform(), {Settings::kHelpHiddenX, 0}, {1300, 700});
    settings.controlLayoutPanel_Rect = engine::GetRectTransform(card);
    KeyLabel("ControlLayout_Title", &card.transform(), {0, 280}, {1000, 80}, "ui_controls", 48);
    // The first column completes the picture's object name; the other three are the text keys of
    // its lines, from top to bottom.
    const char* const kPictures[2][4] = {
        {"Keyboard", "ui_help_keyboard_steer", "ui_help_keyboard_accelerate", "ui_help_keyboard_brake"},
        {"Touch", "ui_help_touch_steer", "ui_help_touch_accelerate", "ui_help_touch_brake"},
    };
    // The index is also the place in controlLayoutImage, 0 for keyboard and 1 for touch.
    // SetDeviceControlLayout picks the picture to hide by that number, so the order of the table
    // matters.
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& picture = ui_build::MakeBox(std::string("ControlLayoutImage_") + kPictures[i][0], &card.transform(), {0, 0}, {1200, 460});
        Icon("Steering_Icon", "Steering", &picture.transform(), {-460, 60}, 160, kAccent);
        // Starts at 1 to skip the name column, which puts the three lines at y 100, 0 and -100.
        for (int line = 1; line < 4; ++line) {
            engine::Text& text = *KeyLabel("Line" + std::to_string(line), &picture.transform(),
                                           {120, 200 - 100.0f * line}, {900, 80}, kPictures[i][line], 36)
                                      .CharacSelectionName;
            text.alignment = engine::TextAnchor::MiddleLeft;
        }
        settings.controlLayoutImage[size_t(i)] = &picture;
    }
    settings.helpCloseButton = &KeyButton("HelpClose_Button", &card.transform(), {0, -280}, {320, 100}, "ui_got_it");
    help.SetActive(false);
}

// A sound dial: the filled arc, the level text, the turning knob and its arrow guide.
struct DialParts {
    // Plain pointers into the objects Dial has just made. BuildSoundKnobs copies them into the
    // controls straight away, and the scene objects own what they point to.
    engine::Image *background, *arc;
    engine::Text* level;
    engine::Transform* knob;
    engine::SceneObject* arrowGuide;
};

// Builds the look shared by both dials and leaves the behaviour to the caller. The caption goes
// into the knobs box and not the dial, so captionY counts from that box: 125 below the dial's
// centre, 190 to 65 for music and -80 to -205 for effects.
DialParts Dial(engine::SceneObject& dial, const char* caption, engine::Transform* knobs, float captionY) {
    DialParts parts{};
    parts.background = &Panel(dial, "Card");
    engine::SceneObject& arc = ui_build::MakeFullScreen("ImageSelected", &dial.transform());
    parts.arc = &ui_build::AddImage(arc, kAccent, false);
    // A filled image can draw just a part of its shape, which lets the control show the level as
    // an arc.
    parts.arc->type = engine::ImageType::Filled;
    // Covers the middle of the arc, so that a band 25 wide is left all round: 200 less 150,
    // halved.
    engine::SceneObject& inner = PanelBox("Inner", &dial.transform(), {0, 0}, {150, 150}, "Panel");
    inner.GetComponent<engine::Image>()->raycastTarget = false;
    // The guide turns under the level text, faint enough to read the number over it.
    parts.arrowGuide = &Icon("ArrowGuide", "Replay", &dial.transform(), {0, 0}, 130, {1, 1, 1, 0.2f}).gameObject();
    parts.level = &Label("Angle", &dial.transform(), {0, 0}, {140, 70}, "100", 40);
    // Has the size and centre of the dial, so turning this box carries the mark, 84 from the
    // centre, round the rim.
    engine::SceneObject& knob = ui_build::MakeBox("Knob", &dial.transform(), {0, 0}, {200, 200});
    parts.knob = &knob.transform();
    Icon("KnobMark", "ArrowUp", &knob.transform(), {0, 84}, 32, {1, 1, 1, 1});
    KeyLabel(std::string(caption) + "_Text", knobs, {0, captionY}, {280, 50}, KeyOf(caption), 28, kSecondaryText);
    return parts;
}

// Works for both dial controls without a common base class. Control must have a State with
// DRAGGING, a CircularButtonState, DragOnCircularArea, OnReleasePlayerPreferenceSet and OnClick.
template <class Control>
void BindPointer(engine::SceneObject& dial, Control& control) {
    auto& trigger = dial.AddComponent<engine::EventTrigger>();
    engine::Ref<Control> target(&control);
    trigger.onDrag.AddListener([target](engine::PointerEventData&) {
        if (target) target->DragOnCircularArea(false);
    });
    trigger.onPointerUp.AddListener([target](engine::PointerEventData&) {
        // Acts on a release just when the dial was being dragged; a plain tap is left to the click
        // listener below.
        if (target && target->CircularButtonState == Control::State::DRAGGING) target->OnReleasePlayerPreferenceSet();
    });
    trigger.onPointerClick.AddListener([target](engine::PointerEventData&) {
        if (!target) return;
        // A click can also arrive at the end of a drag. While the state is still DRAGGING it goes
        // to DragOnCircularArea(true), so the end of a drag is not taken for a tap.
        if (target->CircularButtonState == Control::State::DRAGGING) target->DragOnCircularArea(true);
        else target->OnClick();
    });
}

// The music dial and the effects dial share one mute button; the music dial is made first so
// that its listener flips the mute flag before the effects dial reads it.
void BuildSoundKnobs(engine::Transform* group) {
    engine::Transform* knobs = &ui_build::MakeBox("SoundKnob", group, {690, 20}, {300, 640}).transform();
    engine::SceneObject& music = ui_build::MakeBox("BG_Music_Knob", knobs, {0, 190}, {200, 200});
    // The component exists before its fields are filled in below, so nothing that runs inside
    // AddComponent may count on them.
    CircularRangeControl& control = music.AddComponent<CircularRangeControl>();
    const DialParts m = Dial(music, "MUSIC", knobs, 65);
    control.Origin = &music.transform();
    control.musicCircularBG_Image = m.background;
    control.ImageSelected = m.arc;
    control.Angle = m.level;
    control.knobRotation = m.knob;
    control.arrowGuide_MUSIC = m.arrowGuide;
    BindPointer(music, control);

    engine::SceneObject& effects = ui_build::MakeBox("Sound_FX_Knob", knobs, {0, -80}, {200, 200});
    AudioUISoundscript& fx = effects.AddComponent<AudioUISoundscript>();
    const DialParts e = Dial(effects, "EFFECTS", knobs, -205);
    fx.Origin = &effects.transform();
    // The mixer is taken over once, here, so SoundManager has to exist before this canvas is
    // built; otherwise uiVolume keeps its initial value.
    if (SoundManager::instance) fx.uiVolume = SoundManager::instance->sfxAudioMixer;
    // The music control holds the backgrounds of both dials, and below also the two mute icons;
    // the effects control gets neither.
    control.uiSoundCircularBG_Image = e.background;
    fx.ImageSelected = e.arc;
    fx.Angle = e.level;
    fx.knobRotation = e.knob;
    fx.arrowGuide_UI = e.arrowGuide;
    BindPointer(effects, fx);

    engine::Button& mute = TextButton("Mute_Button", knobs, {0, -270}, {120, 64}, "", false);
    control.mute_Button = &mute;
    fx.mute_Button = &mute;
    control.muteIcon = &Icon("Mute_Icon", "Mute", &mute.gameObject().transform(), {0, 0}, 44, kAccent).gameObject();
    control.unmuteIcon = &Icon("Unmute_Icon", "Sound", &mute.gameObject().transform(), {0, 0}, 44, kAccent).gameObject();
}

}  // namespace

// Builds everything in one pass and returns the component on the panel. The Settings component is
// added before the rows because each builder stores its references in it, and the rows must exist
// before FindControls looks them up.
Settings& BuildSettingsCanvas() {
    engine::SceneObject& canvas = ui_build::MakeCanvas("Settings_Canvas", 50);
    engine::SceneObject::DontDestroyOnLoad(&canvas);
    canvas.AddComponent<SettingsCanvas>();
    engine::SceneObject& fade = ui_build::MakeFullScreen("SettingsBGfade", &canvas.transform());
    // Transparent and letting presses through until the header opens the panel over it.
    ui_build::AddImage(fade, {0.05f, 0.07f, 0.13f, 0}, false);
    // Opaque: it opens over the pause menu and the landing screen, whose texts must not read through.
    engine::SceneObject& panel = PanelBox("SettingsPanel", &canvas.transform(), {Settings::kHiddenX, -30}, {1500, 860}, "Card");
    Settings& settings = panel.AddComponent<Settings>();
    KeyLabel("Title", &panel.transform(), {0, 360}, {800, 90}, "ui_settings", 48);
    // This name and those of the canvas and the panel form the path prefix kGroup in
    // settings_controls.cpp. The seven rows below step down by 85, from y 265 to -245.
    engine::Transform* group = &ui_build::MakeBox("Settings_Group", &panel.transform(), {-100, 0}, {1300, 700}).transform();
    settings.language = Choice("LANGUAGE", "ENGLISH", "FRANCAIS", group, 265);
    BuildControls(settings, group, 180);
    BuildHandLayout(settings, group, 95);
    settings.acceleration = Choice("ACCELERATION", "MANUAL", "AUTOMATIC", group, 10);
    BuildDistance(settings, group, -75);
    BuildVoiceGuide(settings, group, -160);
    // The calibration and the help get the canvas as well, since their overlays are its children
    // and not the panel's.
    BuildCalibration(settings, canvas, group, -245);
    BuildSoundKnobs(group);
    BuildGarageBackground(settings, group);
    BuildHelp(settings, canvas, &panel.transform());
    engine::Transform* closeParent = &ui_build::MakeBox("CloseButtonPArent", &panel.transform(), {0, -350}, {400, 110}).transform();
    settings.settingsclose_Button = &KeyButton("Close_Button", closeParent, {0, 0}, {320, 100}, "ui_close");
    BuildSaveLoadData(canvas);
    // Switches off just the Canvas component, so nothing is drawn while the objects themselves
    // stay active.
    canvas.GetComponent<engine::Canvas>()->SetEnabled(false);
    return settings;
}

}  // namespace game
