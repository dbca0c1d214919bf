// The settings panel's control rows: the control scheme, the hand layout and the entry to the
// on-screen layout editor.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_actions.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/sound_manager.h"
#include "game/menus/settings.h"

namespace game {

namespace {

// Must match the object names given in BuildSettingsCanvas, as each lookup in FindControls starts
// from this path.
constexpr const char* kGroup = "Settings_Canvas/SettingsPanel/Settings_Group/";
constexpr const char* kSteeringClip = "Sounds/VoiceOver/General/ArtOfPerfectSteering";
constexpr const char* kEditorScene = "Green_Highway";
// These numbers are what lastSelectedControl holds, also in the saved preferences, so changing
// them would change the meaning of a stored choice.
constexpr int kLeftHand = 0, kRightHand = 1, kCustom = 2;

engine::SceneObject* Find(const std::string& path) { return engine::SceneObject::Find(std::string(kGroup) + path); }

// A missing object gives a null reference and no error, so a wrong path shows up later as a button
// or marker that does nothing.
engine::Ref<engine::Button> FindButton(const std::string& path) {
    engine::SceneObject* o = Find(path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

Settings::HandChoice FindHand(const std::string& button, const char* selected, const char* deselected) {
    const std::string path = "ControlCustomization/" + button;
    return {FindButton(path), Find(path + "/" + selected), Find(path + "/" + deselected)};
}

// Both tests read GameManager::instance unchecked, so it must exist before a control action or
// Update runs.
bool InRace() { return GameManager::instance->currentScene == SceneName::GameScene; }
bool InRoom() { return GameManager::instance->inPrivateRoom || GameManager::instance->inGlobalRoom; }

}  // namespace

void Settings::Switch::ShowNeither() const {
    SetShown(firstSelected, false);
    SetShown(firstDeselected, true);
    SetShown(secondSelected, false);
    SetShown(secondDeselected, true);
}

// Fills the references by path from the rows made in settings_build.cpp. It has to run before
// ControlButtonListeners, which reads the buttons found here.
void Settings::FindControls() {
    controls.first_Button = FindButton("Controls_BG/Tilt_Button");
    controls.second_Button = FindButton("Controls_BG/Button_Button");
    controls.firstSelected = Find("Controls_BG/Tilt_Button/Tilt_Selected");
    controls.firstDeselected = Find("Controls_BG/Tilt_Button/Tilt_Deselected");
    controls.secondSelected = Find("Controls_BG/Button_Button/Button_Selected");
    controls.secondDeselected = Find("Controls_BG/Button_Button/Button_Deselected");
    leftHand = FindHand("Left_Button", "LEFT HAND_Selected", "LEFT HAND_Deselected");
    rightHand = FindHand("Right_Button", "Right_Selected", "RIGHT_Deselected");
    customisation = FindHand("Customize_Button", "Custom_Selected", "CUSTOM_Deselected");
    customiseEditButton_GO = Find("ControlCustomization/Edit");
    customiseEdit_Button = FindButton("ControlCustomization/Edit/Edit_Button");
    if (engine::SceneObject* o = engine::SceneObject::Find("LoadScene")) loadSceneController = o->GetComponent<LoadSceneController>();
}

void Settings::ControlButtonListeners() {
    WireButtons(*this, {{leftHand.button, &Settings::LeftHandControlAction},
                        {rightHand.button, &Settings::RightHandControlAction},
                        {customiseEdit_Button, &Settings::CustomizeButtonAction},
                        {customisation.button, &Settings::CustomizeButtonWhileTap}});
}

// A scheme changed during a race earns the pause layer's voice hint once.
void Settings::SchemeChosen(int scheme) {
    GameManager& gm = *GameManager::instance;
    if (uiButtonSlide) uiButtonSlide->Play();
    gm.mobilePlayUserControl = scheme;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetMobilePlayUserControl(scheme);
    // Moves the flag from 0 to 1 and leaves other values alone, so a second change of scheme does
    // not set it again.
    if (InRace() && gm.holdDifferentPlayDifferent == 0) gm.holdDifferentPlayDifferent = 1;
}

// Tilt brings the right hand layout with it and ControlsButton the left hand one. Either replaces
// the layout chosen before, a custom one included, and hides the edit button.
void Settings::ControlsTilt() {
    controls.Show(true);
    SchemeChosen(0);
    RightHandControlAction();
}

void Settings::ControlsButton() {
    controls.Show(false);
    SchemeChosen(1);
    LeftHandControlAction();
}

// The wheel keeps the hand layout; its voice line waits for no one but never interrupts one.
void Settings::ControlsStearing() {
    controls.ShowNeither();
    engine::AudioSource* voice = SoundManager::instance ? SoundManager::instance->onBoardingVoiceOverAudioSource.get() : nullptr;
    // With no voice source, or one already speaking, just the line is skipped; the scheme is still
    // set below.
    if (voice && !voice->isPlaying()) {
        voiceOverAudioClip = engine::Resources::Load<engine::AudioClip>(kSteeringClip);
        voice->clip = voiceOverAudioClip;
        voice->Play();
    }
    SchemeChosen(2);
}

// Redraws the switches from GameManager without changing a setting. Scheme 0 is tilt and 1 is
// buttons, while other values, such as the wheel's 2, select neither.
void Settings::CheckUserControlsInGamePlay() {
    const GameManager& gm = *GameManager::instance;
    if (gm.mobilePlayUserControl == 0) controls.Show(true);
    else if (gm.mobilePlayUserControl == 1) controls.Show(false);
    else controls.ShowNeither();
    acceleration.Show(gm.autoAcceleration == 0);
}

void Settings::ShowHand(int layout) {
    // Goes through all three choices each time, so the marker of the previous layout is cleared
    // without knowing which it was.
    for (const auto& [choice, shown] : {std::pair{&leftHand, layout == kLeftHand}, std::pair{&rightHand, layout == kRightHand},
                                        std::pair{&customisation, layout == kCustom}}) {
        SetShown(choice->selected, shown);
        SetShown(choice->deselected, !shown);
    }
}

void Settings::LeftHandControlAction() {
    ShowHand(kLeftHand);
    GameManager::instance->lastSelectedControl = kLeftHand;
    SetShown(customiseEditButton_GO, false);
}

void Settings::RightHandControlAction() {
    ShowHand(kRightHand);
    GameManager::instance->lastSelectedControl = kRightHand;
    SetShown(customiseEditButton_GO, false);
}

// Only the custom layout outlives the launch.
void Settings::CustomizeButtonWhileTap() {
    ShowHand(kCustom);
    GameManager::instance->lastSelectedControl = kCustom;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedControl(kCustom);
    // In a private or global room the custom layout can be chosen, but its edit button stays
    // hidden.
    SetShown(customiseEditButton_GO, !InRoom());
}

// In a race it sets the time scale to 1 and marks the editor as opened from there. Elsewhere it
// prepares a ride and loads the editor's scene. Both ways then close the panel.
void Settings::CustomizeButtonAction() {
    GameManager& gm = *GameManager::instance;
    if (InRace()) {
        gm.fromCustomisationInGameplay = true;
        engine::Time::SetTimeScale(1);
        gm.customisationEditButtonInteracted = true;
    } else {
        // Stops running tweens ahead of the scene change. It comes before SettingsCloseButton, so
        // a tween started there is not stopped by it.
        engine::Tweens::KillAll();
        // The ride's settings are stored before LoadLevel, so they are in place when the new scene
        // starts.
        gm.userLastSelectedLocation = 0;
        gm.currentScene = SceneName::GameScene;
        gm.oneWay = true;
        gm.userLastSelectedGameMode = 4;
        gm.fromCustomisationButtonNotFromGamePlay = true;
        if (loadSceneController) loadSceneController->LoadLevel(kEditorScene);
    }
    SettingsCloseButton();
    SetShown(customiseEditButton_GO, !InRoom());
}

void Settings::LeftHandControlRightHandControlInteractable() {
    for (auto* button : {leftHandControl_Button.get(), rightHandControl_Button.get()})
        if (button) button->SetInteractable(true);
    for (auto* text : {leftHand_Text.get(), rightHand_Text.get()})
        if (text) text->color.a = 1;
    for (auto* image : {leftHandButton_Image.get(), rightHandButton_Image.get()})
        if (image) image->color.a = 1;
}

void Settings::Update() {
    // The left button stands for both. Once they are enabled again this returns early, so the
    // restoring runs once after a race and not in each frame.
    if (InRace() || !leftHandControl_Button || leftHandControl_Button->interactable()) return;
    LeftHandControlRightHandControlInteractable();
}

engine::Routine Settings::CheckGarageBGColor() {
    co_await engine::WaitForSeconds{0.2f};
    CheckUserControlsInGamePlay();
    // A nonzero garageBGcolor slides the knob to -52 and zero to 52, over 0.2 seconds.
    if (garageBG_OnOff_Image)
        engine::Tweens::MoveAnchoredX(*garageBG_OnOff_Image, GameManager::instance->garageBGcolor != 0 ? -52 : 52, 0.2f);
}

// A stored layout other than left or right hand is the custom one, stored again as such.
engine::Routine Settings::ControlsButtonSelected() {
    co_await engine::WaitForSeconds{0.5f};
    GameManager& gm = *GameManager::instance;
    // Goes through the same actions as a press, so the markers, lastSelectedControl and the edit
    // button end up in step.
    if (gm.lastSelectedControl == kLeftHand) LeftHandControlAction();
    else if (gm.lastSelectedControl == kRightHand) RightHandControlAction();
    else CustomizeButtonWhileTap();
    if (gm.platform == GameManager::Platform::Android) gm.mobilePlayUserControl = 1;
}

engine::Routine Settings::SetDeviceControlLayout() {
    co_await engine::WaitForSeconds{0.5f};
    const bool android = GameManager::instance->platform == GameManager::Platform::Android;
    // Hides picture 0, the keyboard, on Android and picture 1, touch, elsewhere; the other one is
    // left as it was.
    SetShown(controlLayoutImage[android ? 0 : 1], false);
}

}  // namespace game
