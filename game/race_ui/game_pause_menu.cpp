// The pause menu: opening it freezes and silences the race and writes the single-race records;
// continue, the camera panel and views, and the settings entry.
#include "engine/audio/audio_source.h"
#include "engine/audio/engine_sound_synth.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/sound_manager.h"
#include "game/driving/camera_controller.h"
#include "game/race_ui/challenge_mode_ui_controller.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

// An empty reference is skipped, so a scene that lacks one of the panels or marks can still open
// the menu.
void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}

void Play(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}

// SettingsButtonAction looks these up by full path on each press, so renaming an object along the
// path stops its arrow turning without any error.
constexpr const char* kDialArrows[] = {
    "Settings_Canvas/SettingsPanel/Settings_Group/SoundKnob/BG_Music_Knob/ArrowGuide",
    "Settings_Canvas/SettingsPanel/Settings_Group/SoundKnob/Sound_FX_Knob/ArrowGuide"};

}  // namespace

void GamePause::PlayClick() { Play(buttonSelection); }

// A button held down while the menu opens would otherwise keep its flag set into the resumed race.
// The game manager is used without a check, so it must exist before any of the menu's actions run.
void GamePause::ReleaseControls() {
    GameManager& gm = *GameManager::instance;
    gm.hornButtonPressed = gm.leftButtonPressed = gm.rightButtonPressed = false;
    gm.accelerationButtonPressed = gm.brakeButtonPressed = false;
}

void GamePause::SilenceRace() {
    if (realisticEngineSound) realisticEngineSound->SetEnabled(false);
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->StopPlayingOnce();
        sound->StopElectricSound();
        // The snapshot change belongs with the freeze: GamePlayUI switches back to the start
        // snapshot when a race ends while time is still slowed or stopped.
        sound->SetGameEndSnapShot(0);
    }
    // From here on game time stands still, so tweens in this menu carry SetUpdate(true), which
    // lets them run regardless of the time scale. A tween started without it would hang until the
    // race resumes.
    engine::Time::SetTimeScale(0);
}

// The lifetime totals of overtakes and distance are left to the result screen, which adds a
// race once; only the maxima are written here.
void GamePause::WriteSingleRaceRecords() {
    GameManager& gm = *GameManager::instance;
    PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get();
    // Leaving here also skips raising the bests held in memory, so a pause made without the prefs
    // handler does not hide a record from a later one.
    if (!prefs) return;
    prefs->SetMaximumCarSpeedReached(gm.userCarMaximumSpeedforPlayerProfile);
    // The best in memory is raised together with the saved one. With a best of 5.0 and 6.2
    // travelled, both become 6.2; a second pause at 6.2 fails the strict comparison and writes
    // nothing.
    if (gm.userTravelledDistance > gm.highestDistanceTravelledInSingleRace) {
        gm.highestDistanceTravelledInSingleRace = gm.userTravelledDistance;
        prefs->SetHighestDistanceTravelledInSingleRace(gm.highestDistanceTravelledInSingleRace);
    }
    if (gm.currentSurvivalTime > gm.maxSurvivalTimeForPlayerProfile) {
        gm.maxSurvivalTimeForPlayerProfile = gm.currentSurvivalTime;
        prefs->SetMaximumSurvivalTime(gm.maxSurvivalTimeForPlayerProfile);
    }
}

// Shows the selected mark of one view and the deselected marks of the other two. A type outside
// the known range changes nothing, so the previous marks stay. The camera itself is not touched
// here.
void GamePause::MarkCameraView(int cameraType) {
    if (cameraType < CameraTypeId::FirstPerson || cameraType > CameraTypeId::ThirdPerson) return;
    // Mark pair 1 is the third-person view, pair 2 first person, pair 3 top-down.
    const int pair = cameraType == CameraTypeId::ThirdPerson ? 1 : cameraType == CameraTypeId::FirstPerson ? 2 : 3;
    const engine::Ref<engine::SceneObject>* marks[3][2] = {{&camera1_Selected, &camera1_Deselected},
                                                           {&camera2_Selected, &camera2_Deselected},
                                                           {&camera3_Selected, &camera3_Deselected}};
    // Row i of the table stands for pair i + 1. First person gives pair 2, so row 1 shows its
    // selected mark while rows 0 and 2 show their deselected ones.
    for (int i = 0; i < 3; ++i) {
        SetActive(*marks[i][0], i + 1 == pair);
        SetActive(*marks[i][1], i + 1 != pair);
    }
}

// Drive input is released first, then the panels start moving and the records are written, and the
// race is frozen after that. The panel tweens go on while the race stands still.
void GamePause::PauseButtonAction() {
    GameManager& gm = *GameManager::instance;
    CustomisationButtonBlocker();
    ReleaseControls();
    PlayClick();
    if (settingsCanvas) settingsCanvas->SetEnabled(true);
    SetActive(gamePause_Panel_GO, true);
    SetActive(counterBG_Image_GO, true);
    if (counterBG_Image) engine::Tweens::Fade(*counterBG_Image, 0.3f, 0.3f).SetUpdate(true);
    WriteSingleRaceRecords();
    if (gamePausePanel_Image) engine::Tweens::Fade(*gamePausePanel_Image, 0.7f, 0.3f).SetUpdate(true);
    if (gamePauseBG_Transform) engine::Tweens::MoveAnchoredY(*gamePauseBG_Transform, 0, 0.3f).SetUpdate(true);
    gm.isGamePaused = true;
    // The panel now takes the touches, which keeps them from reaching controls drawn behind it.
    if (gamePausePanel_Image) gamePausePanel_Image->raycastTarget = true;
    // While the menu is open the device may dim and sleep as its own settings say.
    engine::Screen::Get().SetSleepTimeout(engine::Screen::SystemSetting);
    SilenceRace();
    SoundManager* sound = SoundManager::instance.get();
    // The flag records that this pause cut the timer sound off. It is set only when the sound was
    // really playing, and while it is set a further call leaves the source alone.
    if (sound && sound->gameTimerAudioSource && sound->gameTimerAudioSource->isPlaying() && !stoppedPlayingGameTimer) {
        sound->gameTimerAudioSource->Stop();
        stoppedPlayingGameTimer = true;
    }
    // With the button disabled, a second tap cannot run the whole opening again.
    if (pauseButton) pauseButton->SetInteractable(false);
    MarkCameraView(gm.cameraType);
    // Both ways back to the race, LoadGameOnContinueButton and CameraBackButton, put this count
    // back to 0.
    osKeyPressCount = 1;
    applicationSuspendStatus = true;
}

void GamePause::ContinueButtonAction() {
    PlayClick();
    LoadGameOnContinueButton();
}

// Brings the HUD panels back, starts the countdown and closes the menu. The click sound is left to
// ContinueButtonAction, so a caller can resume without it.
void GamePause::LoadGameOnContinueButton() {
    const GameManager& gm = *GameManager::instance;
    auto backX = [](const engine::Ref<engine::RectTransform>& r) {
        if (r) engine::Tweens::MoveAnchoredX(*r, 0, 0.2f).SetUpdate(true);
    };
    backX(bottomPanelUI_Transform);
    backX(leftTopUI_Transform);
    backX(middleLeftPanelUI_Transform);
    backX(TopRight_UI_Challenge_IncrementalText);
    backX(topRightPanelUI_Transform);
    // This panel comes back along y, unlike those above, so backX would leave its vertical offset
    // in place.
    if (TopRight_UI_IncrementalText) engine::Tweens::MoveAnchoredY(*TopRight_UI_IncrementalText, 0, 0.2f).SetUpdate(true);
    // Free ride and career are the two modes for which the HUD keeps no scores, so this panel is
    // not brought back in them.
    if (gm.userLastSelectedGameMode != GameModeId::FreeRide && gm.userLastSelectedGameMode != GameModeId::CareerRace)
        backX(LeftTop_UI_Incremental_Transform);
    Counter();
    StartRoutine(CheckForControlsChangedInThatSessionForFirstTime());
    // A scheme, hand or acceleration chosen on the settings panel meanwhile takes effect here.
    if (gameplayUI) gameplayUI->CheckButtonControls();
    BackButtonAction();
    osKeyPressCount = 0;
    AssignControls();
    if (gameplayUI) gameplayUI->WhileEnterIntoGameButtonAlphaAssign();
    if (gm.gamePauseAutoPopupNotOnBoardingInstruction && gameplayUI) gameplayUI->ControlLayoutCloseAction();
}

// The two rows swap places: the menu's buttons slide out to their hidden x while the camera row
// slides to 0, both in 0.3 s.
void GamePause::CameraButtonAction() {
    PlayClick();
    Play(settingsPanelSlide_Sound);
    if (gamePauseBottomPanel_Transform)
        engine::Tweens::MoveAnchoredX(*gamePauseBottomPanel_Transform, kButtonRowHiddenX, 0.3f).SetUpdate(true);
    if (gamePauseCameraBottomPanel_Transform)
        engine::Tweens::MoveAnchoredX(*gamePauseCameraBottomPanel_Transform, 0, 0.3f).SetUpdate(true);
}

// Placed as its countdown starts, as continue does: the countdown's end then shows a custom
// layout's extra buttons again instead of hiding them for the rest of the race.
void GamePause::CameraBackButton() {
    // This path resumes without going through LoadGameOnContinueButton, so the steps both need are
    // repeated here. A change to one path usually has to be made in the other.
    if (gameplayUI) gameplayUI->CheckButtonControls();
    Counter();
    osKeyPressCount = 0;
    AssignControls();
    if (GameManager::instance->gamePauseAutoPopupNotOnBoardingInstruction && gameplayUI)
        gameplayUI->ControlLayoutCloseAction();
}

// The three view methods follow one pattern: click, marks, camera, then the name plates in
// multiplayer. The plates are shown in the top-down view and hidden in the other two.
void GamePause::ThirdPersonCamera() {
    PlayClick();
    MarkCameraView(CameraTypeId::ThirdPerson);
    if (cameraController) cameraController->ThirdPersonCamera();
    if (GameManager::instance->userLastSelectedGameMode == GameModeId::Multiplayer) ShowNamePlate(false);
}

void GamePause::FirstPersonCamera() {
    PlayClick();
    MarkCameraView(CameraTypeId::FirstPerson);
    if (cameraController) cameraController->FirstPersonCamera();
    if (GameManager::instance->userLastSelectedGameMode == GameModeId::Multiplayer) ShowNamePlate(false);
}

void GamePause::TopDownViewCamera() {
    PlayClick();
    MarkCameraView(CameraTypeId::TopDown);
    if (cameraController) cameraController->TopDownCamera();
    if (GameManager::instance->userLastSelectedGameMode == GameModeId::Multiplayer) ShowNamePlate(true);
}

void GamePause::CameraToggle() {
    GameManager& gm = *GameManager::instance;
    PlayClick();
    // Indexed by the current type minus 1, which relies on the ids running from 1 for first person
    // to 3 for third person. The cycle is first person, top-down, third person, then first person
    // again.
    constexpr int kNext[] = {CameraTypeId::TopDown, CameraTypeId::ThirdPerson, CameraTypeId::FirstPerson};
    // This check must stay ahead of the table lookup, as any other type would read outside its
    // three entries.
    if (gm.cameraType < CameraTypeId::FirstPerson || gm.cameraType > CameraTypeId::ThirdPerson) return;
    gm.cameraType = kNext[gm.cameraType - 1];
    PreviewMapPosition();
    switch (gm.cameraType) {
        case CameraTypeId::FirstPerson: FirstPersonCamera(); break;
        case CameraTypeId::TopDown: TopDownViewCamera(); break;
        default: ThirdPersonCamera(); break;
    }
    // Challenge and chase arrange part of their HUD by the camera, so this follows the switch,
    // when the new type is already stored.
    if (gm.userLastSelectedGameMode == GameModeId::Challenge) {
        gm.cameraChangeForChallengeModeUI = true;
        if (challengeModeUIcontroller) challengeModeUIcontroller->CameraChallengeModeUI();
        gm.cameraToggleForTimerInAsphalt = true;
    } else if (gm.userLastSelectedGameMode == GameModeId::Chase) {
        gm.cameraChangeForChallengeModeUI = true;
        if (GamePlayUI* hud = GamePlayUI::instance.get()) hud->ChaseModeUICameraView();
    }
}

void GamePause::SettingsButtonAction() {
    GameManager& gm = *GameManager::instance;
    PlayClick();
    Play(settingsPanelSlide_Sound);
    gm.popUp = true;
    if (engine::SceneObject* canvas = engine::SceneObject::Find("Settings_Canvas"))
        if (!settingsCanvas) settingsCanvas = canvas->GetComponent<engine::Canvas>();
    // Each loop adds another half turn to the last one instead of jumping back, so the arrows turn
    // steadily: 180 degrees after 7 s, a full turn after 14 s.
    for (const char* path : kDialArrows)
        if (engine::SceneObject* arrow = engine::SceneObject::Find(path))
            engine::Tweens::Rotate(arrow->transform(), {0, 0, 180}, 7)
                .SetLoops(-1, engine::LoopType::Incremental)
                .SetUpdate(true);
    // PauseButtonAction has already enabled the canvas when the settings are opened from the pause
    // menu; the check covers a canvas that is still off.
    if (settingsCanvas && !settingsCanvas->enabled()) settingsCanvas->SetEnabled(true);
    if (engine::SceneObject* backdrop = engine::SceneObject::Find("Settings_Canvas/SettingsBGfade"))
        if (auto* image = backdrop->GetComponent<engine::Image>()) image->raycastTarget = true;
    if (settingsPanel) engine::Tweens::MoveAnchoredX(*settingsPanel, 0, 0.5f).SetUpdate(true);
    // Cloud sign-in is offered on the landing screen only; during a race the same panel hides it.
    SetActive(cloudSignInObject, gm.currentScene == SceneName::LandingScreen);
}

}  // namespace game
