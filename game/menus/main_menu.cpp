/*
 * Runs the landing screen from arrival to departure. Start first clears multiplayer leftovers,
 * then finds the scene's parts, places the showroom car, wires the buttons, counts the launch and
 * starts the delayed checks. Update polls the input fields, the Escape key and the gears each
 * frame. The buttons for the garage and the game modes, and the arrival of a multiplayer
 * configuration, leave through LeaveTo, which sets flags in GameManager. GameManager holds the
 * state shared with other screens, and its popUp flag keeps the quit pop-up from opening over
 * another one.
 */
#include "game/core/saturating_sum.h"
#include "game/menus/main_menu.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/device/application.h"
#include "engine/device/rating_service.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/tween/audio_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/audio_object.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/button_actions.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"
#include "game/core/sound_manager.h"
#include "game/core/stored_lists.h"
#include "game/driving/car_controller.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/settings.h"
#include "game/online/network_client.h"
#include "game/menus/popup_fx.h"

namespace game {

namespace {

using namespace popup_fx;

constexpr const char* kGarageScene = "Garage";
// An index into achievementLockStatusArray, and also the number put on the list of achievements
// waiting for their cash.
constexpr int kLaunchAchievement = 24;
constexpr int kLaunchesForAchievement = 1000;
// Five days, 432000 seconds.
constexpr double kWelcomeBackSeconds = 5 * 24 * 3600.0;

// Gives null when either the object or the component is missing, so results are tested before use.
template <class T>
engine::Ref<T> FindComponent(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void MainMenu::Start() {
    GameManager& gm = *GameManager::instance;
    // The effects canvas stays an overlay: through a camera it would draw under the landing
    // screen's overlay canvases and their dimmers, while it takes the pointer before them.
    ClearMultiplayerState();
    StartRoutine(gm.SyncPlayerProgressToServer());
    if (SoundManager::instance) SoundManager::instance->emojiSounds.clear();
    // A working copy: Init may reset it to 0 without changing the player's stored choice.
    selectedCarIndex = gm.userLastSelectedCar;
    StartRoutine(DelayTargetDisplayHeightandWidth());
    // Coming back from customisation restores the stored game mode, if there is one. The flag is
    // cleared so that this happens once per return.
    if (gm.fromCustomisationButtonNotFromGamePlay) {
        if (keys::ULSGM.Exists()) gm.userLastSelectedGameMode = keys::ULSGM.GetInt();
        gm.fromCustomisationButtonNotFromGamePlay = false;
    }
    if (SoundManager::instance) SoundManager::instance->StopElectricSound();
    // The time scale is global, so a value set on another screen would still apply here.
    engine::Time::SetTimeScale(1);
    BuildSecondBaseAddresses();
    StartRoutine(CheckForIsLastVisittedIsBeforeFiveDays());
    ++gm.landingScreenVisitedCount;
    CheckInternetAvailable();
    engine::Screen::Get().SetSleepTimeout(engine::Screen::SystemSetting);
    if (SoundManager::instance) SoundManager::instance->StopPlayingPoliceSierene();
    // Comes before ButtonListener and the header's slide, because the reward button and the header
    // panel they use are found here.
    FindObjects();
    Init();
    ButtonListener();
    if (headerPanel_Transform) engine::Tweens::MoveAnchoredY(*headerPanel_Transform, 0, 0.3f);
    NumberOfGameLaunched();
    settingsUI = FindComponent<Settings>("Settings_Canvas/SettingsPanel");
    if (settingsUI) settingsUI->mainMenu = this;
    saveLoadPanelBG_Image = FindComponent<engine::Image>("Settings_Canvas/GameLoad_BG");
    if (SoundManager::instance) {
        if (gm.mariaVoiceEnabled == 1) SoundManager::instance->EnableMariaVoice(1);
        else SoundManager::instance->DisableMariaVoice(1);
    }
    StartRoutine(LookForUnFinishedUserProgress());
    // Started after NumberOfGameLaunched, so an achievement unlocked by this launch is already
    // recorded.
    StartRoutine(CleanAndLoadTheAchievementsListing());
    // Only a configuration that arrived takes the shortcut; a failed one leaves the player here.
    if (NetworkClient* client = NetworkClient::instance.get()) {
        engine::Ref<MainMenu> self(this);
        // The tokens are kept so that OnDestroy can remove these two subscriptions. The listeners
        // also test their reference, in case the menu is gone when an event comes.
        configReceivedToken_ = client->OnMultiplayerConfigDataReceived.Subscribe([self] {
            if (self) self->NavigateToMultiplayerMode();
        });
        configFailedToken_ = client->OnErrorReceivingMultiplayerConfigData.Subscribe([self] {
            if (self) self->MultiplayerConfigFailed();
        });
    }
}

// Nothing of a room or a multiplayer race survives a return home.
void MainMenu::ClearMultiplayerState() {
    GameManager& gm = *GameManager::instance;
    gm.multiplayerGameTimerStarted = false;
    gm.navigateFromDisconnectToGarage = false;
    if (NetworkClient* client = NetworkClient::instance.get()) {
        client->DisconnectFromTheVoiceChannel();
        client->userInterestedInVoice = false;
        if (client->exit_btn_GO) client->exit_btn_GO->SetActive(false);
        client->ShowBlocker(false, nullptr);
        client->CloseTheConnectionToTheServer();
        client->playersRaceCompletedTime.clear();
    }
    gm.noOfPlayersJoinedInGlobal = 0;
    gm.userTravelledDistance = 0;
    // Each name becomes a single dash; the first argument of assign is the count.
    for (std::string& name : gm.playerNameInGlobal) name.assign(1, '-');
}

void MainMenu::Init() {
    GameManager& gm = *GameManager::instance;
    // A stored index out of range shows the first car rather than none.
    if (selectedCarIndex < 0 || selectedCarIndex >= kCarCount) selectedCarIndex = 0;
    const engine::Template* model = engine::Resources::LoadTemplate("Cars/Car" + std::to_string(selectedCarIndex));
    // Without a template the showroom stays empty and Start carries on.
    if (!model) return;
    const engine::Vector3 at{-15.85f, gm.carHeightAdjust[size_t(selectedCarIndex)], 9.87f};
    engine::SceneObject* car = engine::Instantiate(*model, at, transform().rotation());
    engine::Vector3 euler = transform().eulerAngles();
    // The car's heading is this object's own less 133.716 degrees, so a heading of 180 gives
    // 46.284. It replaces the rotation passed to Instantiate.
    euler.y -= 133.716f;
    car->transform().SetEulerAngles(euler);
    car->SetName("Car" + std::to_string(selectedCarIndex));
    // On show only: its driving component would keep it between the race's fences.
    if (auto* drive = car->GetComponent<CarController>()) drive->SetEnabled(false);
}

// Looks the parts up by their scene paths. A path that finds nothing leaves a null reference,
// which the users of these fields test for.
void MainMenu::FindObjects() {
    buttonSelection = FindComponent<engine::AudioSource>("Audios/ButtonSelection");
    nextButtonAudio = FindComponent<engine::AudioSource>("Audios/NextButton");
    panelSlideIn_Sound = FindComponent<engine::AudioSource>("Audios/PanelSlideIn");
    headerPanelUI = FindComponent<HeaderPanelUI>("HeaderpanelCanvas/Header_Panel");
    headerPanel_Transform = FindComponent<engine::RectTransform>("HeaderpanelCanvas/Header_Panel");
    loadSceneController = FindComponent<LoadSceneController>("Preloading Canvas/LoadScene");
    rewardedOkGotIt_Button = FindComponent<engine::Button>("Preloading Canvas/Reward_Popup/Claim_Button");
    settings_Canvas = engine::SceneObject::Find("Settings_Canvas");
    // Under the settings canvas; the loading text is hidden until a button asks for it.
    if (settings_Canvas) {
        if (engine::Transform* text = settings_Canvas->transform().Find("SaveLoadData/Loading_Text")) dataSyncText_GO = &text->gameObject();
        if (engine::Transform* group = settings_Canvas->transform().Find("SaveLoadData/SaveLoad")) dataSyncButtonGroup_GO = &group->gameObject();
    }
}

// Both acknowledge buttons, the message pop-up's and the reward pop-up's, share one handler.
void MainMenu::ButtonListener() {
    WireButtons(*this, {{next_Button, &MainMenu::NextButton},
                        {exitYes_Button, &MainMenu::GameExit},
                        {exitNo_Button, &MainMenu::GameQuitNoButtonAction},
                        {gameModeSelection_Button, &MainMenu::GameModeSelectionButtonAction},
                        {feedbackErrorPopup_Ok_Button, &MainMenu::FeedbackFormErrorPopupOkButtonAction},
                        {internetPopup_Gotit_Button, &MainMenu::InternetPopupGotitButtonAction},
                        {rewardedOkGotIt_Button, &MainMenu::InternetPopupGotitButtonAction},
                        {feedBack_Button, &MainMenu::FeedBackPopUpAction}});
    PromptListeners();
}

// Takes back what Start registered with the network client, using the stored tokens, then empties
// the buttons' listeners and drops this menu's rating callbacks.
void MainMenu::OnDestroy() {
    if (NetworkClient* client = NetworkClient::instance.get()) {
        client->OnMultiplayerConfigDataReceived.Unsubscribe(configReceivedToken_);
        client->OnErrorReceivingMultiplayerConfigData.Unsubscribe(configFailedToken_);
    }
    if (next_Button) next_Button->onClick.RemoveAllListeners();
    if (exitYes_Button) exitYes_Button->onClick.RemoveAllListeners();
    if (exitNo_Button) exitNo_Button->onClick.RemoveAllListeners();
    if (referAndEarnClose_Button) referAndEarnClose_Button->onClick.RemoveAllListeners();
    // Plain pointers let one loop go through the buttons, skipping those that are null.
    for (auto* button : {freeCash_Button.get(), freeCashHighLight_Button.get(), rateUs_Button.get(), rateUsNo_Button.get(),
                         advertisement_Button.get(), rateUsFiveStars.get(), later_Button.get(), rateUsYes.get(),
                         videoClaimButotn.get(), rateUsClose_Button.get()})
        if (button) button->onClick.RemoveAllListeners();
    engine::RatingService::Get().RemoveCallbacksOf(*this);
}

void MainMenu::Update() {
    GameManager& gm = *GameManager::instance;
    // A one-time request: the flag is cleared even when there is no particle system, so it does
    // not linger.
    if (gm.cashParticlesCanPlay) {
        if (cash_Particles) cash_Particles->Play();
        gm.cashParticlesCanPlay = false;
    }
    EnableGameBGMusic();
    UpdateFeedbackFormInputField();
    if (referandEarnCodeCaps && redeemCodeInputField_Text) {
        const std::string& typed = redeemCodeInputField_Text->text();
        // The field is rewritten only when it holds a lower-case letter, not on every frame. The
        // unsigned type matters, since these character functions are undefined for negative
        // values.
        if (std::any_of(typed.begin(), typed.end(), [](unsigned char c) { return std::islower(c); })) {
            // Works on a copy, as typed refers to the field's own text. Typing ab3c gives AB3C.
            std::string upper = typed;
            for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
            redeemCodeInputField_Text->SetText(upper);
        }
        // Reads the field again, so the copy in GameManager has the capitals.
        if (redeemCodeInputField_Text->text() != gm.redeemCodeInputText) gm.redeemCodeInputText = redeemCodeInputField_Text->text();
    }
    FreeCashHighlightUpdate();
    GameQuit();
    GearAnimation();
}

// The shared way out to the garage. The two arguments only ever raise their flags; false leaves a
// flag as it was.
void MainMenu::LeaveTo(bool modePanel, bool multiplayer) {
    GameManager& gm = *GameManager::instance;
    gm.onboardingIsOnscreen = false;
    // Ends the running tweens before the scene change, so none goes on moving objects of this
    // screen.
    engine::Tweens::KillAll();
    gm.currentScene = SceneName::Garage;
    if (loadSceneController) loadSceneController->LoadLevel(kGarageScene);
    Play(nextButtonAudio);
    gm.popUp = false;
    if (modePanel) gm.landingSceneGameModeSelectionButtonInteracted = true;
    if (multiplayer) gm.landingSceneMultiplayerButtonInteracted = true;
}

void MainMenu::NextButton() {
    LeaveTo(false, false);
    // Has to follow LeaveTo, whose KillAll would end a slide begun earlier.
    BottomPanelAnimOut();
    GameManager::instance->onBoardingInstructionCompletedInLandingScene = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetOnboardingLandingSceneInstructionCompleted(1);
}

void MainMenu::GameModeSelectionButtonAction() { LeaveTo(true, false); }

void MainMenu::NavigateToMultiplayerMode() {
    const GameManager& gm = *GameManager::instance;
    // During maintenance or a forced update the player stays on this screen, even though the
    // configuration arrived.
    if (gm.multiplayerMaintenance || gm.forcedUpdate) return;
    LeaveTo(false, true);
}

void MainMenu::MultiplayerConfigFailed() {
    if (NetworkClient* client = NetworkClient::instance.get()) client->ShowMultiplayerConfigFailure();
}

// Called every frame, but acts only in the frame in which Escape goes down. Onboarding, a rewarded
// video pop-up or any pop-up that set popUp blocks it.
void MainMenu::GameQuit() {
    const GameManager& gm = *GameManager::instance;
    if (!engine::Input::Get().GetKeyDown(engine::KeyCode::Escape)) return;
    if (gm.onboardingIsOnscreen || gm.rewardedVideoPopupOSkeyControl || gm.popUp) return;
    if (gm.onboardingNewUpdateInformation != 1) return;
    if (!quitPopup) {
        if (exitPopUp_Transform) engine::Tweens::MoveAnchoredX(*exitPopUp_Transform, 0, 0.1f);
        // Only x changes: 0 brings the blocker over the screen, and its height is kept.
        if (feedBack_Blocker_Transform) feedBack_Blocker_Transform->SetAnchoredPosition({0, feedBack_Blocker_Transform->anchoredPosition().y});
        DimOn(feedBack_Blocker_Image.get(), 0.5f, 0.3f);
        if (headerPanelUI) DimOn(headerPanelUI->dailyrewardsBG_Image.get(), 0.5f, 0.3f);
        quitPopup = true;
    }
    // Stops a second Escape from getting past the test above until GameQuitNoButtonAction clears
    // the flag.
    GameManager::instance->popUp = true;
}

// Undoes GameQuit: the pop-up and the blocker go back off screen and the dimmers fade. Both flags
// must be cleared, or Escape could not open the pop-up again.
void MainMenu::GameQuitNoButtonAction() {
    DimOff(BgFade.get(), 0.2f);
    DimOff(dailyRewardsBGheader_Image.get(), 0.3f);
    if (exitPopUp_Transform) engine::Tweens::MoveAnchoredX(*exitPopUp_Transform, kQuitPopupHiddenX, 0.2f);
    if (feedBack_Blocker_Transform) feedBack_Blocker_Transform->SetAnchoredPosition({kBlockerHiddenX, feedBack_Blocker_Transform->anchoredPosition().y});
    DimOff(feedBack_Blocker_Image.get(), 0.3f);
    if (headerPanelUI) DimOff(headerPanelUI->dailyrewardsBG_Image.get(), 0.3f);
    quitPopup = false;
    GameManager::instance->popUp = false;
}

void MainMenu::GameExit() {
    // On iOS the button leaves the application running.
    if (GameManager::instance->platform == GameManager::Platform::iOS) return;
    engine::Application::Get().Quit();
}

void MainMenu::GameQuitYesButtonAction() {
    quitPopup = false;
    engine::Application::Get().Quit();
}

void MainMenu::EnableGameBGMusic() {
    HandBackLandingMusic(canStopPlayingGamePlayBG);
}

// Counts a launch at most once while the cache flag is set, however often the player returns to
// this screen. The achievement test below runs on every visit.
void MainMenu::NumberOfGameLaunched() {
    GameManager& gm = *GameManager::instance;
    if (gm.gameLaunchTemporaryCacheForAchievements == 0) {
        // Before the onboarding money is claimed a launch is not counted. The cache flag is set
        // all the same, so claiming later does not add that launch.
        if (gm.onboardingInstructionMoneyClaimed == 1) {
            gm.numberOfGameLaunches = SaturatingAdd(gm.numberOfGameLaunches, 1);
            if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetNumberofGameLaunched(gm.numberOfGameLaunches);
        }
        gm.gameLaunchTemporaryCacheForAchievements = 1;
    }
    // 999 launches are too few and 1000 are enough. The lock test keeps the achievement from being
    // queued twice.
    if (gm.achievementLockStatusArray[kLaunchAchievement] == 0 && gm.numberOfGameLaunches >= kLaunchesForAchievement) {
        gm.achievementLockStatusArray[kLaunchAchievement] = 1;
        // The lock list and the waiting list are each saved right after they change, so the unlock
        // and its unpaid cash both outlast a restart.
        engine::Prefs::Get().SetString("ALS", JoinIntList(gm.achievementLockStatusArray));
        gm.achievementsForCashList.push_back(kLaunchAchievement);
        engine::Prefs::Get().SetString("ACFC", JoinIntList(gm.achievementsForCashList));
        gm.TotalAchivementCompleted();
    }
}

// Read afresh on every visit: the network may have come or gone since the launch.
void MainMenu::CheckInternetAvailable() {
    GameManager::instance->internetIsEnabled =
        engine::Device::Get().RefreshReachability() != engine::Reachability::NotReachable;
}

void MainMenu::GearAnimation() {
    // Degrees for this frame, independent of the frame rate: at a speed of 60, a frame of 0.02
    // seconds turns 1.2 degrees. The gears turn opposite ways.
    const float turn = engine::Runtime::Current().deltaTime() * speedForGearRotation;
    if (gear01_Transform) gear01_Transform->SetLocalEulerAngles({0, 0, gear01_Transform->localEulerAngles().z - turn});
    if (gear02_Transform) gear02_Transform->SetLocalEulerAngles({0, 0, gear02_Transform->localEulerAngles().z + turn});
}

// Until the 0.2 seconds have passed, GameManager still holds the earlier screen size.
engine::Routine MainMenu::DelayTargetDisplayHeightandWidth() {
    co_await engine::WaitForSeconds{0.2f};
    GameManager::instance->screen_height = float(engine::Screen::Get().height());
    GameManager::instance->screen_width = float(engine::Screen::Get().width());
}

engine::Routine MainMenu::CheckForIsLastVisittedIsBeforeFiveDays() {
    co_await engine::WaitForSeconds{2};
    GameManager& gm = *GameManager::instance;
    // Tested after the wait and set at once, so later visits to the screen neither greet again nor
    // rewrite the date.
    if (gm.checkForLastVisitedDayIsMore) co_return;
    gm.checkForLastVisitedDayIsMore = true;
    const engine::DateTime now = engine::Runtime::Current().clock().LocalNow();
    engine::Prefs& prefs = engine::Prefs::Get();
    lastVisitedDate = prefs.GetString(kLastVisitKey);
    // The two-digit year reads as 2000 + yy; a text that does not parse counts as no visit.
    if (prefs.HasKey(kLastVisitKey) && engine::DateTime::Parse(lastVisitedDate, kLastVisitPattern, userLastVisitedDate)) {
        engine::AudioSource* voice = SoundManager::instance ? SoundManager::instance->onBoardingVoiceOverAudioSource.get() : nullptr;
        // Exactly five days, 432000 seconds, is not enough; six days, 518400, is. A clock set back
        // gives a negative number and no greeting.
        const double away = double(now.ToEpochSeconds() - userLastVisitedDate.ToEpochSeconds());
        // The greeting gives way to a voice-over that is already playing.
        if (away > kWelcomeBackSeconds && voice && !voice->isPlaying()) {
            voiceOverAudioClip = engine::Resources::Load<engine::AudioClip>(kWelcomeBackClip);
            voice->clip = voiceOverAudioClip;
            voice->Play();
        }
    }
    // Written last, because the old date is needed for the comparison above. It is stored whether
    // or not a greeting played, which also replaces a text that did not parse.
    prefs.SetString(kLastVisitKey, now.Format(kLastVisitPattern));
}

}  // namespace game
