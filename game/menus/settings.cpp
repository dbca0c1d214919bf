/*
 * Runs the settings panel: it finds the panel's parts by scene path, wires the buttons, and
 * restores the language and voice guide when the scene starts. The handlers change the shared
 * state in GameManager, redraw the switch concerned and, for most settings, pass the value to
 * PlayerPrefsHandler when there is one. GameManager::instance must exist throughout, since it is
 * used without a check. Closing starts the slide and the fade at once and leaves the canvas to a
 * routine that disables it afterwards.
 */
#include "game/menus/settings.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/device/device.h"
#include "engine/locale/localization.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/button_actions.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/sound_manager.h"
#include "game/garage/garage.h"
#include "game/modes/career_race_mode_ui.h"
#include "game/menus/popup_fx.h"

namespace game {

namespace {

using popup_fx::Play;

// The garage's career map keeps the rivals' names in the new language (the header handed the
// map over when it opened the panel).
void RefreshCareerTexts() {
    GameManager& gm = *GameManager::instance;
    if (gm.currentScene == SceneName::Garage && gm.careerRaceModeUi) gm.careerRaceModeUi->AssignAvatarGameInformation();
}

// Gives an empty ref both when the path finds no object and when the object lacks the component,
// so users of the result check it before use.
template <class T>
engine::Ref<T> FindComponent(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// Each side has a lit and an unlit object, and exactly one of each pair is shown. Show(true) turns
// on firstSelected and secondDeselected and turns off the other two.
void Settings::Switch::Show(bool first) const {
    SetShown(firstSelected, first);
    SetShown(firstDeselected, !first);
    SetShown(secondSelected, !first);
    SetShown(secondDeselected, first);
}

void Settings::Start() {
    settingsPanel = FindComponent<engine::RectTransform>("Settings_Canvas/SettingsPanel");
    uiButtonSlide = FindComponent<engine::AudioSource>("Audios/UI_Button_Slide");
    settingsPanelSlide_Sound = FindComponent<engine::AudioSource>("Audios/PanelSlideIn");
    settingsBGfade = engine::SceneObject::Find("Settings_Canvas/SettingsBGfade");
    settings_Canvas = engine::SceneObject::Find("Settings_Canvas");
    // The button refs must be filled before ButtonListeners runs, because its table reads them at
    // the moment of the call.
    FindControls();
    ButtonListeners();
    GetLangOnLaunch();
    CheckUserControlsInGamePlay();
    StartRoutine(CheckGarageBGColor());
    StartRoutine(StartVolumeButtonGraphics());
    ControlButtonListeners();
    StartRoutine(ControlsButtonSelected());
    StartRoutine(SetDeviceControlLayout());
}

void Settings::ButtonListeners() {
    // The first button of a switch must carry the handler that calls Show(true): manual
    // acceleration and English are first, automatic and French second. Swapping a pair here alone
    // would light the wrong side.
    WireButtons(*this, {{controls.first_Button, &Settings::ControlsTilt},
                        {controls.second_Button, &Settings::ControlsButton},
                        {settingsclose_Button, &Settings::SettingsCloseButton},
                        {distanceKm_Button, &Settings::DistanceMilesOrKilometersToggle},
                        {garageBG_OnOff_Button, &Settings::GarageBGColorToggle},
                        {acceleration.first_Button, &Settings::AccelerationManualButtonAction},
                        {acceleration.second_Button, &Settings::AccelerationAutoButtonAction},
                        {language.first_Button, &Settings::LangEnglishButtonAction},
                        {language.second_Button, &Settings::LangFrenchButtonAction},
                        {helpButton, &Settings::HelpButtonAction},
                        {helpCloseButton, &Settings::HelpCloseButtonAction},
                        {mariVoiceOverAudio_Button, &Settings::MariaVoiceOver}});
}

// A stored choice wins over the device's language; any stored text but "fr" is English.
void Settings::GetLangOnLaunch() {
    GameManager& gm = *GameManager::instance;
    // A device in neither language, say "de", starts in French. Nothing is stored here, so the
    // device's language keeps deciding at each launch until a choice has been stored.
    gm.currentLanguage = engine::Device::Get().language() == "en" ? "en" : "fr";
    if (engine::Prefs::Get().HasKey("LANG")) gm.currentLanguage = engine::Prefs::Get().GetString("LANG");
    ApplyLanguage(gm.currentLanguage == "fr");
}

// English is the first side of the switch and locale 0, French the second side and locale 1. The
// indices must match the order of the locales in the localization data.
void Settings::ApplyLanguage(bool french) {
    language.Show(!french);
    engine::Localization::Get().SetLocale(french ? 1 : 0);
}

void Settings::LangEnglishButtonAction() {
    Play(uiButtonSlide);
    GameManager::instance->currentLanguage = "en";
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetUserLanguage("en");
    ApplyLanguage(false);
    // Comes after ApplyLanguage so that the map's texts are rebuilt under the new locale.
    RefreshCareerTexts();
}

void Settings::LangFrenchButtonAction() {
    Play(uiButtonSlide);
    GameManager::instance->currentLanguage = "fr";
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetUserLanguage("fr");
    ApplyLanguage(true);
    RefreshCareerTexts();
}

void Settings::AccelerationManualButtonAction() {
    GameManager::instance->autoAcceleration = 0;
    acceleration.Show(true);
    // The stored control uses the same codes as autoAcceleration: 0 for manual, 1 for automatic.
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetUserLastSelectedControl(0);
    Play(uiButtonSlide);
}

void Settings::AccelerationAutoButtonAction() {
    Play(uiButtonSlide);
    GameManager::instance->autoAcceleration = 1;
    acceleration.Show(false);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetUserLastSelectedControl(1);
}

void Settings::DistanceMilesOrKilometersToggle() {
    GameManager& gm = *GameManager::instance;
    gm.speedInMilesUpdateOnce = true;
    Play(uiButtonSlide);
    // Flips between 0 for kilometres and 1 for miles, which relies on the count starting as one of
    // the two. From 0 the first press gives 1, so the knob goes to -52 and speedInMiles becomes
    // true.
    distanceToggle_Count = 1 - distanceToggle_Count;
    const bool miles = distanceToggle_Count == 1;
    if (milesToggle_onOff_Image) engine::Tweens::MoveAnchoredX(*milesToggle_onOff_Image, miles ? -52 : 52, 0.2f).SetUpdate(true);
    gm.speedInMiles = miles;
    if (miles) gm.checkSpeed_MILES = true;
    else gm.checkSpeed_KM = true;
}

void Settings::GarageBGColorToggle() {
    GameManager& gm = *GameManager::instance;
    // With a garage present the change is left to it, and the knob below follows the value found
    // afterwards. Without one the colour is flipped and stored here, and a value other than 0 or 1
    // is left alone.
    if (Garage::instance) {
        Garage::instance->GarageBGcolor();
    } else if (gm.garageBGcolor == 0 || gm.garageBGcolor == 1) {
        Play(uiButtonSlide);
        gm.garageBGcolor = 1 - gm.garageBGcolor;
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetGarageColor(gm.garageBGcolor);
    }
    if (garageBG_OnOff_Image)
        engine::Tweens::MoveAnchoredX(*garageBG_OnOff_Image, gm.garageBGcolor != 0 ? -52 : 52, 0.2f).SetUpdate(true);
}

void Settings::MariaVoiceOver() {
    GameManager& gm = *GameManager::instance;
    // Any value but 0 counts as on and becomes 0, so the stored value is always 0 or 1.
    gm.mariaVoiceEnabled = gm.mariaVoiceEnabled != 0 ? 0 : 1;
    ShowVoiceGuide();
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetMariaVoiceEnable(gm.mariaVoiceEnabled);
}

// Brings the sound and the two highlights in line with the current value without changing or
// storing it, which lets both the toggle and the start routine use it.
void Settings::ShowVoiceGuide() {
    const bool on = GameManager::instance->mariaVoiceEnabled != 0;
    if (SoundManager::instance) {
        if (on) SoundManager::instance->EnableMariaVoice(1);
        else SoundManager::instance->DisableMariaVoice(1);
    }
    SetShown(mariaVoiceOverAudioHLBG_GO, on);
    SetShown(mariaVoiceOverAudioHLdisable_GO, !on);
}

engine::Routine Settings::StartVolumeButtonGraphics() {
    co_await engine::WaitForSeconds{0.1f};
    ShowVoiceGuide();
}

void Settings::SettingsCloseButton() {
    GameManager& gm = *GameManager::instance;
    gm.storeSettingsClosed = true;
    gm.settingsOpened = false;
    CloseControlLayout();
    // Stops tweens still running on the two knob guides before the panel leaves; a guide that is
    // not found is skipped.
    for (const char* path : {"Settings_Canvas/SettingsPanel/Settings_Group/SoundKnob/BG_Music_Knob/ArrowGuide",
                             "Settings_Canvas/SettingsPanel/Settings_Group/SoundKnob/Sound_FX_Knob/ArrowGuide"})
        if (engine::SceneObject* guide = engine::SceneObject::Find(path)) engine::Tweens::Kill(&guide->transform());
    CameraFarClipIncrease();
    // The routine waits 0.4 seconds, as long as the backdrop's fade and longer than the 0.1 second
    // slide. Lengthening the fade means lengthening that wait, or the canvas goes dark halfway
    // through.
    StartRoutine(SettingsCloseandDisableCanvas());
    if (settingsPanel) engine::Tweens::MoveAnchoredX(*settingsPanel, kHiddenX, 0.1f).SetUpdate(true);
    Play(settingsPanelSlide_Sound);
    if (settingsBGfade)
        if (auto* image = settingsBGfade->GetComponent<engine::Image>()) {
            // Switched off at once so that the backdrop does not catch taps meant for the screen
            // behind it while it fades.
            image->raycastTarget = false;
            engine::Tweens::Fade(*image, 0, 0.4f).SetUpdate(true);
        }
    gm.popUp = false;
    CloudSyncButtonActionReverse();
}

void Settings::CameraFarClipIncrease() {
    const SceneName scene = GameManager::instance->currentScene;
    // The race scene's camera is left as it is. In the garage the far plane becomes 300; in other
    // scenes the camera is looked up under GARAGE SET and gets 1800.
    if (scene == SceneName::GameScene) return;
    const bool garage = scene == SceneName::Garage;
    if (auto camera = FindComponent<engine::Camera>(garage ? "CameraHolder/Main Camera" : "GARAGE SET/CameraHolder/Main Camera"))
        camera->farClipPlane = garage ? 300 : 1800;
}

engine::Routine Settings::SettingsCloseandDisableCanvas() {
    // Real seconds keep the wait going when game time is stopped.
    co_await engine::WaitForRealSeconds{0.4f};
    if (!settings_Canvas) co_return;
    // Only the Canvas component is disabled; its object stays active and can still be found by
    // path.
    if (auto* canvas = settings_Canvas->GetComponent<engine::Canvas>(); canvas && canvas->enabled()) canvas->SetEnabled(false);
}

}  // namespace game
