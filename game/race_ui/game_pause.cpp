/*
 * Sets up the pause layer when a race scene starts and runs its per-frame jobs. Start finds the
 * scene objects by path, fills in the location and mode labels, binds the buttons, and then either
 * opens a start pop-up with time stopped or goes straight to the countdown. Update advances the
 * opposite-lane arrow, reacts to flags raised on GameManager, and reads the back and camera keys.
 * GameManager is the state shared by these steps and is dereferenced without a test, so it must
 * exist before Start. References to scene objects may be empty, and a step whose object is absent
 * is skipped.
 */
#include "game/race_ui/game_pause.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/engine_sound_synth.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/saturating_sum.h"
#include "game/core/sound_manager.h"
#include "game/driving/camera_controller.h"
#include "game/menus/settings.h"
#include "game/online/network_client.h"
#include "game/race_ui/challenge_mode_ui_controller.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

// Gives an empty Ref both when the path finds no object and when the object lacks a T, so callers
// test the result before using it.
template <class T>
engine::Ref<T> FindComponent(const std::string& path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return engine::Ref<T>(o ? o->GetComponent<T>() : nullptr);
}

// Accepts an empty Ref, so callers can pass optional objects such as the name plate parts, which
// Start looks up in multiplayer alone.
void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}

// Read with the same index as locationIcons, so the order here must match the icons: index 2 gives
// "mountain_day_highway" and shows locationIcons[2].
constexpr const char* kLocationLabels[] = {"green_highway", "city_highway", "mountain_day_highway",
                                          "mountain_night_highway", "snow_highway"};
// CurrentGameModeSelected checks its index against the size of gameModeIcons, not of this table,
// so each icon needs a label here at the same position.
constexpr const char* kGameModeLabels[] = {"challenge_mode", "endless_mode", "chase_mode",
                                          "time_trial",     "free_ride",    "career_race"};

}  // namespace

void GamePause::Awake() {
    if (!engine::ClaimSingleton(instance, this, false)) return;
}

void GamePause::OnDestroy() {
    // The countdown's sequence is stopped here so that it does not go on running for a component
    // that is being destroyed.
    counterSequence_.Kill();
    RemoveButtonListeners();
    // The test keeps a second GamePause from clearing the reference to the registered one when it
    // is destroyed.
    if (instance == this) instance.Reset();
}

void GamePause::Start() {
    GameManager& gm = *GameManager::instance;
    if (DummyNavigation) DummyNavigation->Select();
    // Has to come before StartDecision, which may open a pop-up and set the flag again.
    gm.popUp = false;
    lastSelectedLocation = gm.userLastSelectedLocation;
    lastSelectedGameMode = gm.userLastSelectedGameMode;
    // The steps below use what this finds: settingsCanvas, for one, is still empty before the
    // call.
    LoadExpcetedObjects();
    ControlsBlockLeftandRightHandControlReference();
    CurrentLocationSelected();
    CurrentGameModeSelected();
    ButtonListeners();
    // Counted before StartDecision compares the number with 3, so the race now starting is
    // included. A stored 2 becomes 3 and can still bring up the pop-up; a stored 3 becomes 4 and
    // no longer does so by count.
    if (gm.userLastSelectedGameMode == GameModeId::Challenge) {
        gm.numberOfChallengeModePlayed = SaturatingAdd(gm.numberOfChallengeModePlayed, 1);
        if (PlayerPrefsHandler::instance)
            PlayerPrefsHandler::instance->SetNumberofChallengeModePlayed(gm.numberOfChallengeModePlayed);
    }
    if (gamePausePanel_Image) gamePausePanel_Image->raycastTarget = true;
    StartDecision();
    if (settingsCanvas) settingsCanvas->SetEnabled(false);
    StartRoutine(ControlsUIGetintoScreen());
    ChallengeModeOppositeLaneArrowInstantiate();
    if (gm.userLastSelectedGameMode == GameModeId::CareerRace) SetActive(overtakeRight_GO, false);
    OnboardingCustomisationReferencesCleaned();
    StartRoutine(AssignControlsDelayInStart());
    // The name plate hangs under the selected car, so car 3 gives
    // "Car3/MultiplayerOpponentName/Border". The three lookups must precede the avatar check
    // below, which would otherwise switch empty references and change nothing.
    if (gm.userLastSelectedGameMode == GameModeId::Multiplayer) {
        const std::string car = "Car" + std::to_string(gm.userLastSelectedCar) + "/MultiplayerOpponentName/";
        multiplayerBorder_GO = engine::SceneObject::Find(car + "Border");
        racerName_GO = engine::SceneObject::Find(car + "RacerName");
        avatarLogo_GO = engine::SceneObject::Find(car + "AvatarLogo");
    }
    MultiplayerUserCarInformationAvatarCheckWhileStart();
}

// Paths are fixed names in the race scene, except for the car, whose object is named by its index.
// Renaming or moving one of these objects leaves its reference empty.
void GamePause::LoadExpcetedObjects() {
    const GameManager& gm = *GameManager::instance;
    const std::string car = "Car" + std::to_string(gm.userLastSelectedCar);
    // Car 14 gets no lookup, so realisticEngineSound keeps its earlier value, which is empty by
    // default. Code using it has to allow for that.
    if (gm.userLastSelectedCar != 14) realisticEngineSound = FindComponent<engine::EngineSoundSynth>(car);
    // A camera controller assigned beforehand is kept; the search is the fallback.
    if (!cameraController) cameraController = FindComponent<CameraController>("Main Camera");
    settingsPanel_GO = engine::SceneObject::Find("Settings_Canvas/SettingsPanel");
    settingsPanel = settingsPanel_GO ? engine::GetRectTransform(*settingsPanel_GO) : nullptr;
    settingsCanvas = FindComponent<engine::Canvas>("Settings_Canvas");
    settingsUI = FindComponent<Settings>("Settings_Canvas/SettingsPanel");
    // Gives the settings panel its way back to this pause layer.
    if (settingsUI) settingsUI->gamePause = this;
    loadSceneController = FindComponent<LoadSceneController>("Preloading Canvas/LoadScene");
    gameplayUI = FindComponent<GamePlayUI>("Canvas/GamePlay_UI");
    challengeModeUIcontroller = FindComponent<ChallengeModeUIcontroller>("Canvas/ChallengeModeGameUI");
    userCar = engine::SceneObject::Find(car);
    cloudSignInObject = engine::SceneObject::Find("Settings_Canvas/SettingsPanel/Settings_Group/Saved Games");
    buttonSelection = FindComponent<engine::AudioSource>("Audios/ButtonSelection");
    settingsPanelSlide_Sound = FindComponent<engine::AudioSource>("Audios/PanelSlideIn");
}

void GamePause::CurrentLocationSelected() {
    const int location = GameManager::instance->userLastSelectedLocation;
    // An index outside the table leaves the label and icons as they were and keeps the array reads
    // below in bounds.
    if (location < 0 || location >= kLocationCount) return;
    if (currentLocation_TextKey) currentLocation_TextKey->SetKeyForText(kLocationLabels[location]);
    for (int i = 0; i < kLocationCount; ++i) SetActive(locationIcons[size_t(i)], i == location);
}

void GamePause::CurrentGameModeSelected() {
    const int mode = GameManager::instance->userLastSelectedGameMode;
    // Multiplayer keeps what the scene set.
    if (mode < 0 || mode >= int(gameModeIcons.size())) return;
    if (currentGameMode_TextKey) currentGameMode_TextKey->SetKeyForText(kGameModeLabels[mode]);
    // Visits all icons rather than just the chosen one, so whatever the scene left switched on is
    // cleared and a single icon remains.
    for (int i = 0; i < int(gameModeIcons.size()); ++i) SetActive(gameModeIcons[size_t(i)], i == mode);
}

void GamePause::ButtonListeners() {
    engine::Ref<GamePause> self(this);
    // Skips buttons that are not set. The listener copies self because the local one is gone by
    // the time a click arrives, and it does nothing if that Ref is empty by then.
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (GamePause::*action)()) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (self) (self.get()->*action)();
        });
    };
    const int mode = GameManager::instance->userLastSelectedGameMode;
    // Both pop-ups share one OK action, and the other modes have no start pop-up to confirm.
    if (mode == GameModeId::Challenge || mode == GameModeId::Chase) {
        bind(challengeOk_Button, &GamePause::ChallengePopupOkButtonAction);
        bind(chaseOk_Button, &GamePause::ChallengePopupOkButtonAction);
    }
    bind(pauseButton, &GamePause::PauseButtonAction);
    bind(continue_Button, &GamePause::ContinueButtonAction);
    bind(settings_Button, &GamePause::SettingsButtonAction);
    bind(restart_Button, &GamePause::RestartButtonAction);
    bind(camera_Button, &GamePause::CameraButtonAction);
    bind(back_Button, &GamePause::CameraBackButton);
    bind(mainmenu_Button, &GamePause::MainMenuButtonAction);
    bind(camera01_Button, &GamePause::ThirdPersonCamera);
    bind(camera02_Button, &GamePause::FirstPersonCamera);
    bind(camera03_Button, &GamePause::TopDownViewCamera);
    bind(quitPopup_Yes_Button, &GamePause::QuitPopUpYesButtonAction);
    bind(quitPopup_No_Button, &GamePause::QuitPopUpNoButtonAction);
    bind(cameraButton, &GamePause::CameraToggle);
    bind(automaticContinue_Button, &GamePause::UserNotInteractSooLongContinueButtonAction);
}

// Clears each button completely, including listeners that other code may have added. The OK
// buttons are in the list whatever the mode, which does no harm where ButtonListeners left them
// unbound. A button newly bound there belongs in this list too.
void GamePause::RemoveButtonListeners() {
    for (const engine::Ref<engine::Button>* button :
         {&pauseButton, &continue_Button, &settings_Button, &restart_Button, &camera_Button, &back_Button,
          &mainmenu_Button, &camera01_Button, &camera02_Button, &camera03_Button, &quitPopup_Yes_Button,
          &quitPopup_No_Button, &cameraButton, &automaticContinue_Button, &challengeOk_Button, &chaseOk_Button})
        if (*button) (*button)->onClick.RemoveAllListeners();
}

// The pop-up branches return before Counter, so the countdown does not start behind an open
// pop-up. Modes other than chase and challenge go directly to it.
void GamePause::StartDecision() {
    const GameManager& gm = *GameManager::instance;
    switch (gm.userLastSelectedGameMode) {
        case GameModeId::Chase:
            PrepareStartPopup();
            StartRoutine(ChaseModeGameStartUpInformation());
            return;
        case GameModeId::Challenge:
            // The shown flag overrules both other conditions. With it unset, play count 3 opens
            // the pop-up for any challenge type, while count 4 opens it for CleanDrive alone and
            // sends the other types to the countdown.
            if (!gm.challengeModeCleanDriveChallengePopupShown &&
                (gm.numberOfChallengeModePlayed <= 3 || gm.typeOfChallenge == ChallengeTypes::CleanDrive)) {
                PrepareStartPopup();
                ChallengeModeGameStartUpInformation();
                return;
            }
            break;
        default: break;
    }
    Counter();
}

void GamePause::PrepareStartPopup() {
    const GameManager& gm = *GameManager::instance;
    // Icons already in the row are removed first, so the ones added below do not pile up on top of
    // them.
    if (chaseTarget_Row)
        for (engine::Transform* child : chaseTarget_Row->children())
            engine::SceneObject::Destroy(&child->gameObject());
    // The pop-ups set the time scale to 0, so this fade has to run independently of it, hence
    // SetUpdate(true).
    if (counterBG_Image) engine::Tweens::Fade(*counterBG_Image, 0.7f, 0.8f).SetUpdate(true);
    // Clearing the row and dimming the background serve both pop-ups; the target icons belong to
    // the chase alone.
    if (gm.userLastSelectedGameMode != GameModeId::Chase || !chaseTarget_Row) return;
    const engine::Template* target = engine::Resources::LoadTemplate("Chase_Mode_UI/ChaseTarget_UI");
    if (!target) return;
    // One icon per target, so a count of 0 leaves the row empty.
    for (int i = 0; i < gm.numberOfChaseTargets; ++i)
        if (engine::SceneObject* icon = engine::Instantiate(*target, chaseTarget_Row.get()))
            icon->transform().SetLocalScale({1, 1, 0});
}

void GamePause::ChallengeModeGameStartUpInformation() {
    GameManager& gm = *GameManager::instance;
    if (SoundManager* sound = SoundManager::instance.get()) sound->SetGameEndSnapShot(0);
    engine::Time::SetTimeScale(0);
    // Brings the panel to the horizontal centre and keeps its height.
    if (buyCarPopup_Transform) buyCarPopup_Transform->SetAnchoredPosition({0, buyCarPopup_Transform->anchoredPosition().y});
    SetActive(challengeModePopup_GO, true);
    gm.popUp = true;
    for (const auto& o : otherSuggestions) SetActive(o, false);
    SetActive(chaseModePopup_GO, false);
    if (challenge_TextKey) {
        // Challenge ids count from 0 and the player sees them from 1, so id 0 reads as challenge
        // 1. The number is stored before the key is set, as in the chase texts.
        challenge_TextKey->intValues = gm.challengeId + 1;
        challenge_TextKey->SetKeyForText("challenge_cc");
    }
    for (const auto& o : carSuggestionParts) SetActive(o, false);
    // Keeps a focus change from pausing the race beneath the pop-up, as in the chase version.
    gm.dontConsiderApplicationFocus = true;
}

engine::Routine GamePause::ChaseModeGameStartUpInformation() {
    GameManager& gm = *GameManager::instance;
    engine::Time::SetTimeScale(0);
    // At once rather than after the short wait: a focus change in between would pause the race
    // under the pop-up.
    gm.dontConsiderApplicationFocus = true;
    // Must be a real-time wait: the time scale is already 0, and a scaled wait would not finish
    // until something restarted time.
    co_await engine::WaitForRealSeconds{0.01f};
    SetActive(challengeModePopup_GO, false);
    SetActive(otherSuggestions[0], false);
    SetActive(chaseModePopup_GO, true);
    gm.popUp = true;
    // Entry 2 of otherSuggestions keeps its state here, whereas the challenge pop-up hides all
    // four.
    SetActive(otherSuggestions[1], false);
    SetActive(otherSuggestions[3], false);
    if (buyCarPopup_Transform) buyCarPopup_Transform->SetAnchoredPosition({0, buyCarPopup_Transform->anchoredPosition().y});
    if (chaseLevel_TextKey) {
        chaseLevel_TextKey->intValues = gm.chaseModeLevelNumber;
        chaseLevel_TextKey->SetKeyForText("chase_level_cc");
    }
    if (targetCount_TextKey) {
        targetCount_TextKey->intValues = gm.numberOfChaseTargets;
        targetCount_TextKey->SetKeyForText("targets_cc");
    }
    if (chaseModeTimer_TextKey) {
        chaseModeTimer_TextKey->floatValues = gm.chaseModeTimer;
        chaseModeTimer_TextKey->SetKeyForText("chaseModeTimer_seconds");
    }
    for (const auto& o : carSuggestionParts) SetActive(o, false);
}

void GamePause::Update() {
    OppositeLaneChallengeMission();
    PreviewSlotMoveToTopLayer();
    MultiplayerLetsGOImage();
    GameManager& gm = *GameManager::instance;
    // Treats a request from the control editor like a press on continue, and clears the flag last
    // so that the request is handled once.
    if (gm.customisationEditButtonInteracted) {
        CustomisationButtonBlocker();
        ContinueButtonAction();
        if (gameplayUI) gameplayUI->WhileEnterIntoGameButtonAlphaAssign();
        gm.customisationEditButtonInteracted = false;
    }
    BackKey();
    CameraKey();
}

// Prepares the arrow hidden, so OppositeLaneChallengeMission just has to switch it on. Without the
// template or the monitor the reference stays empty and the race runs without an arrow.
void GamePause::ChallengeModeOppositeLaneArrowInstantiate() {
    const GameManager& gm = *GameManager::instance;
    if (gm.userLastSelectedGameMode != GameModeId::Challenge || gm.typeOfChallenge != ChallengeTypes::DriveOppositeLane)
        return;
    if (!overTakeMonitor)
        if (engine::SceneObject* monitor = engine::SceneObject::Find("OverTakeMonitor")) overTakeMonitor = &monitor->transform();
    const engine::Template* arrow = engine::Resources::LoadTemplate("OppositeLane_Arrow");
    if (!arrow || !overTakeMonitor) return;
    engine::SceneObject* made = engine::Instantiate(*arrow, overTakeMonitor.get());
    if (!made) return;
    // OppositeLaneChallengeMission finds the moving mark by a path containing this name, so the
    // two must change together.
    made->SetName("oppositeLaneArrow_GO");
    made->transform().SetLocalPosition({0, -0.57f, 9});
    made->transform().SetLocalScale({1, 1, 1});
    made->SetActive(false);
    oppositeLaneArrow_GO = made;
}

// Works as a timeline on accumulated frame time: the arrow appears on the first frame from 3
// seconds on and is destroyed on the first frame past 8. animateOnce and destroyOnce limit each
// step to one run.
void GamePause::OppositeLaneChallengeMission() {
    const GameManager& gm = *GameManager::instance;
    if (gm.userLastSelectedGameMode != GameModeId::Challenge || gm.typeOfChallenge != ChallengeTypes::DriveOppositeLane)
        return;
    oppositeLaneDurationToShow += engine::Time::deltaTime();
    const float t = oppositeLaneDurationToShow;
    if (t >= 3 && t <= 8 && animateOnce) {
        // Cleared before the arrow is tested, so a missing arrow is not tried again each frame.
        animateOnce = false;
        if (!oppositeLaneArrow_GO) return;
        oppositeLaneArrow_GO->SetActive(true);
        if (engine::SceneObject* mark = engine::SceneObject::Find("OverTakeMonitor/oppositeLaneArrow_GO/OppositeLane")) {
            oppositeLaneArrowMarkAnimate_Transform = &mark->transform();
            arrowTween_ = engine::Tweens::MoveLocalZ(mark->transform(), 4, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        }
    } else if (t > 8 && t <= 10 && destroyOnce) {
        destroyOnce = false;
        // The tween loops without end on a child of the arrow, so it is stopped before that child
        // is destroyed.
        arrowTween_.Kill();
        if (oppositeLaneArrow_GO) engine::SceneObject::Destroy(oppositeLaneArrow_GO.get());
        oppositeLaneArrow_GO.Reset();
    }
}

// Hangs the preview map on the lower anchor in the top-down view and on the upper one in the other
// views. A missing anchor leaves the map where it is.
void GamePause::PreviewMapPosition() {
    const GameManager& gm = *GameManager::instance;
    const int mode = gm.userLastSelectedGameMode;
    if ((mode != GameModeId::CareerRace && mode != GameModeId::Multiplayer) || !careerRacemode_PreviewMap_Recttransform)
        return;
    engine::Transform* anchor = gm.cameraType == CameraTypeId::TopDown ? downPreviewMapPosition_Transform.get()
                                                                       : topPreviewMapPosition_Transform.get();
    if (!anchor) return;
    // The map keeps its local values under the new parent, and the next line zeroes its position
    // so that it sits exactly on the anchor.
    careerRacemode_PreviewMap_Recttransform->SetParent(anchor, false);
    careerRacemode_PreviewMap_Recttransform->SetLocalPosition({0, 0, 0});
}

void GamePause::PreviewSlotMoveToTopLayer() {
    if (!previewSlotMoveToReferencePoint || GameManager::instance->lobbyState != LobbyState::InGameOver) return;
    // Cleared before the lookup, so the move is attempted once per race even if the reference
    // point is not found.
    previewSlotMoveToReferencePoint = false;
    engine::SceneObject* reference = engine::SceneObject::Find("Multiplayer_NetworkClient/Toast_Canvas/PreviewSlotReference");
    if (!reference || !careerRacemode_PreviewMap_Recttransform) return;
    careerRacemode_PreviewMap_Recttransform->SetParent(&reference->transform(), false);
    careerRacemode_PreviewMap_Recttransform->SetAnchoredPosition({0, 0});
    // The map now sits under a different canvas, so its scale is set outright instead of relying
    // on what it had under the old parent.
    careerRacemode_PreviewMap_Recttransform->SetLocalScale({1, 1, 1});
}

void GamePause::MultiplayerLetsGOImage() {
    GameManager& gm = *GameManager::instance;
    if (!gm.letsGoCounterImageActive) return;
    // The flag is a one-time request; leaving it set would start new sequences every frame.
    gm.letsGoCounterImageActive = false;
    SetActive(counter_GO, true);
    if (letsGo_Image && letsGo_Transform) {
        engine::Graphic& badge = *letsGo_Image;
        engine::Transform& badgeTransform = *letsGo_Transform;
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Fade(badge, 1, 0.3f))
            .Append(engine::Tweens::Scale(badgeTransform, 2, 0.4f))
            .Append(engine::Tweens::Fade(badge, 0, 0.2f))
            .SetUpdate(true);
    }
    // Matches the badge's length: 0.3 + 0.4 + 0.2 and 0.2 + 0.5 + 0.2 both make 0.9 seconds. The
    // middle step fades from 0.6 to 0.6 and so just holds the dimming.
    if (counterBG_Image)
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Fade(*counterBG_Image, 0.6f, 0.2f))
            .Append(engine::Tweens::Fade(*counterBG_Image, 0.6f, 0.5f))
            .Append(engine::Tweens::Fade(*counterBG_Image, 0, 0.2f))
            .SetUpdate(true);
    StartRoutine(CounterBGdisable());
}

engine::Routine GamePause::CounterBGdisable() {
    // At normal time scale this leaves 0.3 seconds after the 0.9-second fades. Shortening it below
    // 0.9 would cut them off, and lengthening them means raising it. The wait follows the time
    // scale, while the fades do not.
    co_await engine::WaitForSeconds{1.2f};
    SetActive(counter_GO, false);
}

// Sets the first state of the player's own name plate, shown in the top-down view and hidden in
// the others. Without a connection or outside multiplayer the plate is left alone.
void GamePause::MultiplayerUserCarInformationAvatarCheckWhileStart() {
    const NetworkClient* client = NetworkClient::instance.get();
    if (!client || !client->IsConnected() || GameManager::instance->userLastSelectedGameMode != GameModeId::Multiplayer)
        return;
    ShowNamePlate(GameManager::instance->cameraType == CameraTypeId::TopDown);
}

void GamePause::ShowNamePlate(bool shown) {
    SetActive(multiplayerBorder_GO, shown);
    SetActive(racerName_GO, shown);
    SetActive(avatarLogo_GO, shown);
}

}  // namespace game
