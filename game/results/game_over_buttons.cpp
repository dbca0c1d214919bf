// The result screen's set-up and its ways out: home, replay, next challenge or chase level and
// garage; the first-run tip at home, the rate-us pop-up and the video offers, which stay
// hidden because no rewarded video is ever available.
#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/dynamic_localization_key.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/controller.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/pointing_hand.h"
#include "game/core/load_scene_controller.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/preloading_canvas.h"
#include "game/core/pref_keys.h"
#include "game/race_ui/game_play_ui.h"
#include "game/results/achievement_unlock.h"
#include "game/results/game_over.h"
#include "game/results/ads_manager.h"

namespace game {

namespace {

// Indexed by location number, so the order must match LocationId and the bonus table in Start.
// Callers check the index against kLocationCount or derive it from a bounded challenge id before
// reading.
constexpr std::array<const char*, kLocationCount> kRaceSceneOf = {
    "Green_Highway", "City_Highway", "MountainDay_Highway", "MountainNight_Highway", "Snow_Highway"};

// Gives a null reference when the path finds no object, so every result has to be tested before
// use.
template <class T>
engine::Ref<T> FindComponent(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

// Adds a listener and leaves earlier ones in place, so binding a button twice makes one click run
// two actions. The listener holds a reference to the screen and tests it at click time, not at
// binding time.
void Bind(const engine::Ref<engine::Button>& button, GameOver& screen, void (GameOver::*action)()) {
    if (!button) return;
    engine::Ref<GameOver> target(&screen);
    button->onClick.AddListener([target, action] {
        if (target) (target.get()->*action)();
    });
}

void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Read afresh on every call and without a null check, so GameManager::instance must exist before
// any method here runs.
GameModeId Mode() { return GameModeId(GameManager::instance->userLastSelectedGameMode); }

}  // namespace

// Looks up the objects outside this screen first, then hides every result line and panel, then
// wires the buttons. The mode-dependent parts come last. Lookups that fail leave null references,
// which the later methods tolerate by skipping that step.
void GameOver::Start() {
    GameManager& gm = *GameManager::instance;
    userPreviousTotalScore = CONTROLLER::Get().userCurrentScore;
    loadSceneController = FindComponent<LoadSceneController>("LoadScene");
    gamePlayUI = FindComponent<GamePlayUI>("/Canvas/GamePlay_UI");
    panelSlide_Sound = FindComponent<engine::AudioSource>("/Audios/GameOverPanelSlide");
    totalCash_Sound = FindComponent<engine::AudioSource>("/Audios/GameOver_TotalCash");
    settings_Canvas = engine::SceneObject::Find("Settings_Canvas");
    gamePlayCanvas_GO = engine::SceneObject::Find("Canvas");
    gamePlayHud_GO = engine::SceneObject::Find("Canvas/GamePlay_UI");

    for (const auto* line : {&distanceLine, &overtakesLine, &highSpeedLine, &oppositeLine}) SetShown(line->line_GO, false);
    for (const auto& o : {missionLine_GO, totalLine_GO, gameOverPanel_GO, challengeFailed_GO, crashed_GO,
                          successfullyChased_GO, missionCompleted_GO, timeOut_GO, chaseFailed_GO})
        SetShown(o, false);

    Bind(home_Button, *this, &GameOver::HomePageButton_Action);
    Bind(replay_Button, *this, &GameOver::ReplayButtonAction);
    Bind(next_Button, *this, &GameOver::NextChallengeMission);
    if (Mode() == GameModeId::Challenge) HighlightNext(true);
    // Replay does not go through LeaveRace, so it would start another race with the trial or
    // test-drive flags still set. Hiding the button leaves home and garage, which clear them.
    if (gm.isLocationOnTrial || gm.isCarOnTestDrive || gm.isGameModeOnTrial) SetShown(replayButton_GO, false);
    Bind(garage_Button, *this, &GameOver::GarageButton);
    for (const auto& b : doubleCash_Buttons) Bind(b, *this, &GameOver::DoubleTheCashAction);
    for (const auto& b : addThousand_Buttons) Bind(b, *this, &GameOver::WatchVideoAddThousandCashAction);
    // The skip button gets two listeners on purpose: one ends the tip's in-memory state, the other
    // restores time and saves the skip. Both set isGamePaused to false, so it doesn't matter which
    // runs first.
    Bind(skip_Button, *this, &GameOver::SkipButtonActionInGameOver);
    Bind(skip_Button, *this, &GameOver::SkipButtonAction);
    Bind(offerClose_Button, *this, &GameOver::CloseWatchandEarnPopupAction);

    if (Mode() != GameModeId::FreeRide) {
        // This button belongs to the preloading canvas, not to this screen. The listener is
        // therefore added by hand instead of through Bind, which would drop the token that
        // OnDestroy needs to remove just this one.
        claim_Button = FindComponent<engine::Button>("Preloading Canvas/Reward_Popup/Claim_Button");
        if (claim_Button) {
            engine::Ref<GameOver> target(this);
            claimToken_ = claim_Button->onClick.AddListener([target] {
                if (target) target->InternetPopupGotitButtonAction();
            });
        }
        buttonSelection_Sound = FindComponent<engine::AudioSource>("Audios/ButtonSelection");
    }
    const int at = gm.userLastSelectedLocation;
    const GameModeId mode = Mode();
    const bool bonusMode = mode == GameModeId::Endless || mode == GameModeId::Chase || mode == GameModeId::TimeTrial;
    // "Cash (+10%)" and so on, in the player's language.
    static constexpr int kBonusPercent[kLocationCount] = {0, 10, 20, 30, 50};
    // Location 0 has no bonus and keeps the plain header. The range test also guards the table
    // read: location 3, for example, puts 30 into the header.
    if (bonusMode && at > 0 && at < kLocationCount && cashHeader_Text)
        if (auto* header = cashHeader_Text->GetComponent<DynamicLocalizationKey>()) {
            header->SetIntValues(kBonusPercent[at]);
            header->SetKeyForText("ui_cash_bonus_cc");
        }
    if (mode == GameModeId::Chase && nextLabel_Key) nextLabel_Key->SetKeyForText("next_chase");
    // The tip is for the first launch only. Resetting the reference after the destroy makes the
    // later null checks treat the tip as absent.
    if (gm.numberOfGameLaunches > 1 && tipHighlight_GO) {
        engine::SceneObject::Destroy(tipHighlight_GO.get());
        tipHighlight_GO.Reset();
    }
    if (gameOverFX_Canvas) gameOverFX_Canvas->SetEnabled(false);
}

void GameOver::OnDestroy() {
    // These four buttons lose every listener, including any added by other code.
    for (const auto& b : {home_Button, replay_Button, next_Button, garage_Button})
        if (b) b->onClick.RemoveAllListeners();
    // Only this screen's own listener is taken off, so others on the shared claim button stay.
    if (claim_Button) claim_Button->onClick.RemoveListener(claimToken_);
    // The test keeps a dying screen from clearing the reference when another screen has already
    // taken its place.
    if (instance == this) instance.Reset();
}

void GameOver::PlayClick() {
    if (buttonSelection_Sound) buttonSelection_Sound->Play();
}

// ---- ways out ----

void GameOver::LeaveRace() {
    GameManager& gm = *GameManager::instance;
    gm.canShowInterstitialAd = true;
    gm.isGamePlayRewardShown = false;
    gm.isLocationOnTrial = false;
    gm.isGameModeOnTrial = false;
    CarTestDriveOnReward();
}

void GameOver::HomePageButton_Action() {
    GameManager& gm = *GameManager::instance;
    // The time scale is global, so a paused or slowed race would otherwise carry its speed into
    // the landing screen.
    engine::Time::SetTimeScale(1);
    // Challenge missions overwrite the location in memory with the one they need. The saved
    // preference brings back the earlier choice; without one, the current value stays.
    if (keys::ULSL.Exists()) gm.userLastSelectedLocation = keys::ULSL.GetInt();
    PlayClick();
    if (settings_Canvas)
        if (auto* canvas = settings_Canvas->GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
    gm.isGamePaused = false;
    if (gm.onBoardingInstruction_GamePlayUI) {
        SetShown(tipHighlight_GO, false);
        gm.onBoardingInstruction_GamePlayUI = false;
    }
    gm.onBoardingInstructionGameStartUpMainMenuIntro = false;
    gm.onBoardingInstructionOnLandingScene = true;
    if (gamePlayUI) gamePlayUI->HandAnimation();
    // Stops running tweens before the scene change, so none goes on working on objects that are
    // about to disappear.
    engine::Tweens::KillAll();
    gm.currentScene = SceneName::LandingScreen;
    if (loadSceneController) loadSceneController->LoadLevel("LandingScreen");
    LeaveRace();
}

void GameOver::ReplayButtonAction() {
    engine::Time::SetTimeScale(1);
    LoadSceneOnReplay();
}

void GameOver::LoadSceneOnReplay() {
    GameManager& gm = *GameManager::instance;
    gm.isGamePlayRewardShown = false;
    if (Mode() != GameModeId::FreeRide) PlayClick();
    if (settings_Canvas)
        if (auto* canvas = settings_Canvas->GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
    SetShown(barParticles_GO, false);
    // A challenge is replayed at its own location, which need not be the one in
    // userLastSelectedLocation.
    const int at = Mode() == GameModeId::Challenge ? gm.challengeModeLocation : gm.userLastSelectedLocation;
    lastSelectedLocation = at;
    if (Mode() == GameModeId::Chase) {
        // Catching every target means the replay goes back one level: with the level number at 5,
        // level 4 is raced again. Level 1 stays at 1, so the number never drops to 0 here. If any
        // target got away, the level number is left alone.
        const bool caughtAll = gm.numberOfSuccessfulChases == gm.numberOfChaseTargets;
        gm.chaseModeReplayRace = caughtAll;
        if (caughtAll && gm.chaseModeLevelNumber != 1) --gm.chaseModeLevelNumber;
    }
    // Written on every replay, so a 1 left over from the night location is cleared for the others.
    gm.nightMode = at == int(LocationId::MountainNight) ? 1 : 0;
    if (loadSceneController && at >= 0 && at < kLocationCount) loadSceneController->LoadLevel(kRaceSceneOf[size_t(at)]);
}

void GameOver::NextChallengeMission() {
    PlayClick();
    LoadSceneOnNextMission();
}

// Chase reloads the current location and leaves the level number untouched. Challenge moves on to
// the next id, and any other mode does nothing.
void GameOver::LoadSceneOnNextMission() {
    GameManager& gm = *GameManager::instance;
    gm.isGamePlayRewardShown = false;
    if (Mode() == GameModeId::Chase) {
        const int at = gm.userLastSelectedLocation;
        if (loadSceneController && at >= 0 && at < kLocationCount) loadSceneController->LoadLevel(kRaceSceneOf[size_t(at)]);
        return;
    }
    if (Mode() != GameModeId::Challenge) return;
    SetShown(highScoreParticles_GO, false);
    // Only ids 0 to 98 have a successor, so 99 is the last challenge. Beyond that the highlight on
    // the next button is turned off and the player stays on this screen.
    if (gm.challengeId > 98 || gm.challengeId < 0) {
        HighlightNext(false);
        return;
    }
    ++gm.challengeId;
    gm.SetChallengeModeParameters();
    // Each location holds twenty challenges. Going from id 19 to 20 gives location 1,
    // City_Highway, and the last id, 99, gives 4. The guard above keeps the result within the
    // scene table, so no further range check is needed.
    gm.userLastSelectedLocation = gm.challengeId / 20;
    if (loadSceneController) loadSceneController->LoadLevel(kRaceSceneOf[size_t(gm.userLastSelectedLocation)]);
}

void GameOver::GarageButton() {
    GameManager& gm = *GameManager::instance;
    gm.canShowInterstitialAd = true;
    gm.isGamePlayRewardShown = false;
    // Undoes a location set by a challenge, as the home exit does.
    if (keys::ULSL.Exists()) gm.userLastSelectedLocation = keys::ULSL.GetInt();
    PlayClick();
    engine::Tweens::KillAll();
    gm.currentScene = SceneName::Garage;
    if (loadSceneController) loadSceneController->LoadLevel("Garage");
    gm.inPrivateRoom = false;
    gm.inGlobalRoom = false;
    LeaveRace();
}

// Puts back the saved car choice, or car 0 when nothing is saved. Clearing the flag at the end
// makes a repeated call harmless.
void GameOver::CarTestDriveOnReward() {
    GameManager& gm = *GameManager::instance;
    if (!gm.isCarOnTestDrive) return;
    gm.userLastSelectedCar = keys::ULSC.Exists() ? keys::ULSC.GetInt() : 0;
    gm.isCarOnTestDrive = false;
}

// With next and replay both hidden, a trial of a game mode can only be left through the other
// exits.
void GameOver::IsGameModeOnTrial() {
    if (!GameManager::instance->isGameModeOnTrial) return;
    SetShown(nextButton_GO, false);
    SetShown(replayButton_GO, false);
}

// ---- first-run tip ----

void GameOver::OnboardingInstructionToHomeButton() {
    // Needs both the first-run flag and the tip object, which Start destroys on later launches.
    if (!GameManager::instance->onBoardingInstruction_GamePlayUI || !tipHighlight_GO) return;
    tipHighlight_GO->SetActive(true);
    SetShown(onboardingHighlight2_GO, true);  // carries the skip button
    // Copies the home button's position at run time, so the highlight follows the button wherever
    // the layout puts it.
    if (tipHighlight_Rect && homeButton_Image) tipHighlight_Rect->SetPosition(homeButton_Image->transform().position());
    HandAnimation();
}

// The first-run flag alone decides between starting and stopping the hand, so change the flag
// before calling this.
void GameOver::HandAnimation() {
    if (!hand_Image || !handIcon_Rect) return;
    if (GameManager::instance->onBoardingInstruction_GamePlayUI) StartPointingHand(*handIcon_Rect, *hand_Image, *this);
    else StopPointingHand(*handIcon_Rect, *hand_Image);
}

void GameOver::SkipButtonActionInGameOver() {
    GameManager& gm = *GameManager::instance;
    gm.isGamePaused = false;
    if (gm.onBoardingInstruction_GamePlayUI) {
        SetShown(tipHighlight_GO, false);
        gm.onBoardingInstruction_GamePlayUI = false;
    }
    gm.onBoardingInstructionGameStartUpMainMenuIntro = false;
    gm.onBoardingInstructionOnLandingScene = true;
}

// Unlike the other skip listener, this one also passes the skip to the preferences handler, not
// just to the game manager.
void GameOver::SkipButtonAction() {
    GameManager& gm = *GameManager::instance;
    engine::Time::SetTimeScale(1);
    gm.isGamePaused = false;
    SetShown(onboardingHighlight2_GO, false);
    gm.onBoardingSkipButton_int = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetOnboardingSkipped(1);
}

// ---- rate-us pop-up ----

void GameOver::RateUsFiveStarPopup() {
    const GameManager& gm = *GameManager::instance;
    // Two separate gates: the first closes once the player has pressed the rate button, the second
    // as soon as the pop-up has been shown in the session.
    if (gm.rateUsFiveStarInteracted == 0 && gm.askedRatingInThatGamePlaySession == 0) RateUsComponents();
}

void GameOver::RateUsComponents() {
    GameManager& gm = *GameManager::instance;
    rateUs_Button = FindComponent<engine::Button>("GameOver_FX_Canvas/RateUs_PopUp/RateusFiveStar_Button");
    rateUsClose_Button = FindComponent<engine::Button>("GameOver_FX_Canvas/RateUs_PopUp/Close_Button");
    if (rateUs_Button) {
        // The button can be pressed only while rateUsLevelComplete is 0 or less. At 7 it is
        // disabled and reads "already_rated"; at 0 with a login state of 0 it is enabled and reads
        // "rateus_signin".
        rateUs_Button->SetInteractable(gm.rateUsLevelComplete <= 0);
        if (auto* key = rateUs_Button->gameObject().GetComponentInChildren<DynamicLocalizationKey>(true)) {
            key->SetKeyForText(gm.rateUsLevelComplete == 7 ? "already_rated"
                               : gm.playerLoginState != 0 ? "rateus" : "rateus_signin");
        }
        // Bind adds to what is there, so opening the pop-up twice on the same screen would run the
        // action twice per click. The session flag set below keeps RateUsFiveStarPopup from doing
        // that.
        Bind(rateUs_Button, *this, &GameOver::RateUsFiveStarButtonAction);
    }
    Bind(rateUsClose_Button, *this, &GameOver::RateUsCloseButtonAction);
    SetShown(barParticles_GO, false);
    if (rateUs_Rect) engine::Tweens::MoveAnchoredX(*rateUs_Rect, 0, 0.3f).SetLink(*this);
    if (rateUsBackground_Image) {
        engine::Tweens::Fade(*rateUsBackground_Image, 0.5f, 0.3f).SetLink(*this);
        // While the pop-up is open, the dimmed backdrop catches touches so that they don't reach
        // the buttons beneath it.
        rateUsBackground_Image->raycastTarget = true;
    }
    if (rateUsContainer_Rect) engine::Tweens::MoveAnchoredX(*rateUsContainer_Rect, 0, 0.3f).SetLink(*this);
    gm.askedRatingInThatGamePlaySession = 1;
    showRateUsPopUp = true;
}

// Both ways of closing slide the pop-up out; only a press on the rate button is recorded, in
// memory and in the preferences. After a plain close the player can be asked again once the
// session flag is back to 0.
void GameOver::CloseRateUs(bool rated) {
    if (rateUs_Rect) engine::Tweens::MoveAnchoredX(*rateUs_Rect, -1900, 0.2f).SetLink(*this);
    if (rated) {
        GameManager::instance->rateUsFiveStarInteracted = 1;
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetRateUsButtonInteracted(1);
    }
    if (rateUsBackground_Image) {
        engine::Tweens::Fade(*rateUsBackground_Image, 0, 0.3f).SetLink(*this);
        // A fully faded image would still catch touches, so this has to be switched off for the
        // result buttons to work again.
        rateUsBackground_Image->raycastTarget = false;
    }
    if (rateUsContainer_Rect) engine::Tweens::MoveAnchoredX(*rateUsContainer_Rect, -3000, 0.3f).SetLink(*this);
}

void GameOver::RateUsFiveStarButtonAction() { CloseRateUs(true); }
void GameOver::RateUsCloseButtonAction() { CloseRateUs(false); }

// ---- rewarded-video offers (never available) ----

void GameOver::GameOverAdPop() {
    GameManager& gm = *GameManager::instance;
    // Once a reward has been shown in the race, the interstitial flag is left as it is.
    if (!gm.isGamePlayRewardShown) gm.canShowInterstitialAd = true;
}

// Shared by all three ways of leaving the offer. It also stops the blocker from catching touches.
void GameOver::SlideOfferOut() {
    if (offerPopup_Rect) engine::Tweens::MoveAnchoredX(*offerPopup_Rect, 3000, 0.3f).SetLink(*this);
    if (offerBlocker_Rect) engine::Tweens::MoveAnchoredX(*offerBlocker_Rect, 3000, 0.2f).SetLink(*this);
    if (offerBlocker_Image) {
        engine::Tweens::Fade(*offerBlocker_Image, 0, 0.2f).SetLink(*this);
        offerBlocker_Image->raycastTarget = false;
    }
}

void GameOver::DoubleTheCashAction() {
    // The reward type is read later by GameOverAfterAdwatchedUpdateCash, where 4 means doubling
    // and any other value means adding 1000.
    GameManager::instance->rvRewardType = 4;
    SlideOfferOut();
    if (doubleCashSmall_Rect) engine::Tweens::MoveAnchoredY(*doubleCashSmall_Rect, -500, 0.2f).SetLink(*this);
}

void GameOver::WatchVideoAddThousandCashAction() {
    GameManager::instance->rvRewardType = 3;
    SlideOfferOut();
    if (addThousandSmall_Rect) engine::Tweens::MoveAnchoredY(*addThousandSmall_Rect, -500, 0.2f).SetLink(*this);
}

void GameOver::CloseWatchandEarnPopupAction() {
    SlideOfferOut();
    if (AdsManager* ads = AdsManager::instance.get()) ads->ClosingRV_PopupWithoutInterest();
}

void GameOver::GameOverAfterAdwatchedUpdateCash() {
    GameManager& gm = *GameManager::instance;
    // The flag works once: it is cleared at the end, so further calls leave the texts alone.
    if (!gm.updateCashInGameOverAfterAdWatched) return;
    // With 1500 earned in the race, type 4 shows 3000 and type 3 shows 2500. Only the displayed
    // total is worked out here; userCoins is shown as it stands, so any payout must already be in
    // it.
    const int shown = gm.rvRewardType == 4 ? 2 * gm.totalCashEarnedInThisRace : gm.totalCashEarnedInThisRace + 1000;
    if (total_Text) total_Text->text = GroupedCash(shown);
    ShowCash(gm.userCoins);
    gm.updateCashInGameOverAfterAdWatched = false;
}

// Runs on a click of the claim button that Start binds outside free ride, and passes the click on
// to the preloading canvas.
void GameOver::InternetPopupGotitButtonAction() {
    if (PreloadingCanvas::instance) PreloadingCanvas::instance->RewardsAdClosedByUser();
}

}  // namespace game
