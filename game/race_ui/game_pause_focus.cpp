// What pauses a race besides the pause button: the back key, the loss of application focus
// and the idle prompt; an endless race that loses focus keeps its interrupted-run record.
#include "engine/audio/engine_sound_synth.h"
#include "engine/core/runtime.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/sound_manager.h"
#include "game/menus/settings.h"
#include "game/race_ui/game_pause.h"

namespace game {

void GamePause::OnApplicationFocus(bool focus) {
    GameManager& gm = *GameManager::instance;
    // Leaves applicationSuspendStatus untouched as well, so Resume goes by the last focus change
    // that was counted.
    if (gm.dontConsiderApplicationFocus) return;
    const bool endless = gm.userLastSelectedGameMode == GameModeId::Endless;
    // Besides a return of focus, this takes the losses that must not pause: multiplayer, a
    // finished race and an ad on screen. An endless run's record, if one was saved, is dropped
    // here, since the run is still alive.
    if (focus || gm.userLastSelectedGameMode == GameModeId::Multiplayer || gm.gameOver || gm.showingAdWhileinGamePlay) {
        if (endless && savedTheIntermidiateUserProgress) {
            savedTheIntermidiateUserProgress = false;
            gm.playerUnFinishedProgressString.clear();
            engine::PrefsGroup group;
            keys::PUFP.Store(std::string_view{});
            keys::UHPDG.Store(0);
        }
    } else {
        // The flag limits saving to once per loss of focus; it is cleared when focus returns.
        if (endless && !savedTheIntermidiateUserProgress) {
            savedTheIntermidiateUserProgress = true;
            SaveTheUserIntermediateProgress();
        }
        // The order counts: killing after the reset would also stop the tweens that turn the signs
        // upright, and a countdown left alive would resume the race behind the menu.
        KillCounterTween();
        ResetCounter();
        PauseButtonAction();
        gm.isGamePaused = true;
    }
    applicationSuspendStatus = focus;
}

// Keeps the run as JSON both in the game manager and in the preferences, where the 1 under UHPDG
// marks that a record exists. ClearInterruptedRun checks for that 1.
void GamePause::SaveTheUserIntermediateProgress() {
    GameManager& gm = *GameManager::instance;
    if (gm.userLastSelectedGameMode != GameModeId::Endless) return;
    playerUnFinishedData = UserProgressSavingConstant::Capture(gm);
    gm.playerUnFinishedProgressString = playerUnFinishedData.ToJson();
    // The record and its flag together: a kill never leaves a flag without its record.
    engine::PrefsGroup group;
    keys::PUFP.Store(std::string_view{gm.playerUnFinishedProgressString});
    keys::UHPDG.Store(1);
}

void GamePause::BackKey() {
    GameManager& gm = *GameManager::instance;
    if (!engine::Input::Get().GetKeyDown(engine::KeyCode::Escape)) return;
    if (gm.currentScene != SceneName::GameScene || gm.userLastSelectedGameMode == GameModeId::Multiplayer ||
        gm.dontConsiderApplicationFocus || gm.careerRaceModeGameOver || gm.gameOver || !counterEnd)
        return;
    // An open pop-up takes the key first. Otherwise a count of 1 continues the race, and any other
    // count pauses it.
    if (gm.popUp) {
        if (settingsUI) settingsUI->SettingsCloseButton();
    } else if (osKeyPressCount == 1) {
        ContinueButtonAction();
    } else {
        PauseButtonAction();
    }
}

void GamePause::CameraKey() {
    const GameManager& gm = *GameManager::instance;
    if (gm.platform != GameManager::Platform::Computer || gm.isGamePaused || gm.gameOver) return;
    if (engine::Input::Get().GetKeyDown(engine::KeyCode::C)) CameraToggle();
}

// Stops the race as a pause does, but with its own prompt in place of the pause menu.
void GamePause::UserNotInteractSooLong() {
    GameManager& gm = *GameManager::instance;
    if (gm.gamePauseAutoPopupNotOnBoardingInstruction) return;
    if (counterBG_Image) engine::Tweens::Fade(*counterBG_Image, 0.3f, 0.3f).SetUpdate(true);
    if (gamePausePanel_Image) engine::Tweens::Fade(*gamePausePanel_Image, 0.7f, 0.3f).SetUpdate(true);
    if (automaticPauseGuidePanel_Transform)
        engine::Tweens::MoveAnchoredY(*automaticPauseGuidePanel_Transform, 0, 0.3f).SetUpdate(true);
    gm.isGamePaused = true;
    // Set so that the later Resume starts time again; with false it would leave the time scale at
    // 0.
    applicationSuspendStatus = true;
    if (automaticPauseGuideButton_TextKey) automaticPauseGuideButton_TextKey->SetKeyForText("are_you_there");
    // Keeps a focus loss from opening the pause menu over the prompt, and makes BackKey ignore the
    // key, until the prompt's continue button clears it.
    gm.dontConsiderApplicationFocus = true;
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->StopPlayingOnce();
        sound->StopElectricSound();
    }
    engine::Screen::Get().SetSleepTimeout(engine::Screen::SystemSetting);
    if (realisticEngineSound) realisticEngineSound->SetEnabled(false);
    if (SoundManager* sound = SoundManager::instance.get()) sound->SetGameEndSnapShot(0);
    engine::Time::SetTimeScale(0);
    if (pauseButton) pauseButton->SetInteractable(false);
    ReleaseControls();
}

void GamePause::UserNotInteractSooLongContinueButtonAction() {
    GameManager& gm = *GameManager::instance;
    if (automaticPauseGuidePanel_Transform)
        engine::Tweens::MoveAnchoredY(*automaticPauseGuidePanel_Transform, kIdlePromptHiddenY, 0.3f).SetUpdate(true);
    gm.notInteractTooLong_ChallengePopupOkButton_OpacityExitButton = true;
    // Cleared before the countdown starts, so that losing focus during it stops it and pauses the
    // race.
    gm.dontConsiderApplicationFocus = false;
    Counter();
}

}  // namespace game
