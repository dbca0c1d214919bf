// Leaving a race from the pause menu: restart reloads the same race, quit goes to the landing
// screen after a confirmation; both drop an endless race's interrupted-run record.
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/pref_keys.h"
#include "game/race_ui/game_pause.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}

// By LocationId.
constexpr const char* kRaceSceneNames[] = {"Green_Highway", "City_Highway", "MountainDay_Highway",
                                           "MountainNight_Highway", "Snow_Highway"};

}  // namespace

// Does nothing unless the mode is endless and a record is stored, so other modes leave an endless
// record alone.
void GamePause::ClearInterruptedRun() {
    GameManager& gm = *GameManager::instance;
    if (gm.userLastSelectedGameMode != GameModeId::Endless || keys::UHPDG.GetInt() != 1) return;
    gm.userHadPreviousDiscontinuedGame = false;
    gm.playerUnFinishedProgressString.clear();
    gm.gameStartInitialZPos = 0;
    // Groups both writes, as on saving, so the flag and its record change together.
    engine::PrefsGroup group;
    keys::PUFP.Store(std::string_view{});
    keys::UHPDG.Store(0);
}

void GamePause::RestartButtonAction() {
    PlayClick();
    GameManager& gm = *GameManager::instance;
    if (settingsCanvas) settingsCanvas->SetEnabled(true);
    gm.isGamePaused = false;
    // Lets Resume take a new start time in the reloaded race.
    gm.gameStarted = false;
    lastSelectedLocation = gm.userLastSelectedLocation;
    // Has to come before the load, or the restarted race could find the record of the run just
    // given up.
    ClearInterruptedRun();
    // Guards the index into kRaceSceneNames; a location outside the range loads no scene.
    if (lastSelectedLocation >= 0 && lastSelectedLocation < kLocationCount) {
        gm.nightMode = lastSelectedLocation == LocationId::MountainNight ? 1 : 0;
        if (loadSceneController) loadSceneController->LoadLevel(kRaceSceneNames[lastSelectedLocation]);
    }
    // The pause may have left the time scale at 0, and the reloaded race would then begin frozen.
    engine::Time::SetTimeScale(1);
}

// Does not leave yet: it swaps the pause menu for the quit confirmation, whose two buttons finish
// or undo the step.
void GamePause::MainMenuButtonAction() {
    PlayClick();
    if (settingsCanvas) settingsCanvas->SetEnabled(true);
    if (quitPopup_Image)
        if (engine::RectTransform* r = engine::GetRectTransform(quitPopup_Image->gameObject()))
            engine::Tweens::MoveAnchoredX(*r, 0, 0.3f).SetUpdate(true);
    if (quitPopup_TextKey) quitPopup_TextKey->SetKeyForText("quit_mode");
    if (gamePauseBG_Transform) engine::Tweens::MoveAnchoredY(*gamePauseBG_Transform, kMenuHiddenY, 0.2f).SetUpdate(true);
    SetActive(mainMenu_Selected, true);
    SetActive(mainMenu_Deselected, false);
    // While the confirmation is up, focus changes and the back key are both ignored, as each
    // handler tests this flag.
    GameManager::instance->dontConsiderApplicationFocus = true;
}

void GamePause::QuitPopUpNoButtonAction() {
    GameManager& gm = *GameManager::instance;
    PlayClick();
    if (quitPopup_Image)
        if (engine::RectTransform* r = engine::GetRectTransform(quitPopup_Image->gameObject()))
            engine::Tweens::MoveAnchoredX(*r, kQuitPopupHiddenX, 0.2f).SetUpdate(true);
    SetActive(mainMenu_Deselected, true);
    SetActive(mainMenu_Selected, false);
    gm.dontConsiderApplicationFocus = false;
    // In this case there is no pause menu to bring back, so the dark panel is made clear and stops
    // catching touches; otherwise the menu slides in again.
    if (gm.fromCustomisationButtonNotFromGamePlay) {
        if (gamePausePanel_Image) {
            gamePausePanel_Image->color.a = 0;
            gamePausePanel_Image->raycastTarget = false;
        }
    } else if (gamePauseBG_Transform) {
        engine::Tweens::MoveAnchoredY(*gamePauseBG_Transform, 0, 0.2f).SetUpdate(true);
    }
}

void GamePause::QuitPopUpYesButtonAction() {
    GameManager& gm = *GameManager::instance;
    engine::Time::SetTimeScale(1);
    PlayClick();
    // Ends every running tween before the scene changes, so that none goes on working on objects
    // about to disappear.
    engine::Tweens::KillAll();
    // Also silences BackKey, which acts only in the game scene.
    gm.currentScene = SceneName::LandingScreen;
    gm.onBoardingInstruction_GamePlayUI = false;
    ClearInterruptedRun();
    gm.isGamePaused = false;
    gm.dontConsiderApplicationFocus = false;
    if (loadSceneController) loadSceneController->LoadLevel("LandingScreen");
    if (gm.gamePauseAutoPopupNotOnBoardingInstruction && gm.onboardingIsOnscreen && gm.onboardingForDailyRewards_int == 1)
        gm.onboardingIsOnscreen = false;
    EndTrials();
}

// The location and mode flags are cleared in any case; the car is changed back only after a test
// drive.
void GamePause::EndTrials() {
    GameManager& gm = *GameManager::instance;
    gm.isLocationOnTrial = false;
    gm.isGameModeOnTrial = false;
    if (!gm.isCarOnTestDrive) return;
    // Takes the player's own choice from the preferences, replacing the car that was being tested.
    gm.userLastSelectedCar = keys::ULSC.GetInt();
    gm.isCarOnTestDrive = false;
}

}  // namespace game
