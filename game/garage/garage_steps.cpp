// The garage's Next/Back walk: the lock checks and their pop-up, the panels each step shows
// and hides, and the launch of a race.
#include <algorithm>
#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"
#include "game/core/sound_manager.h"
#include "game/core/stored_lists.h"
#include "game/driving/car_settings.h"
#include "game/garage/garage.h"
#include "game/garage/location.h"
#include "game/modes/challenge_mode.h"
#include "game/modes/game_mode.h"
#include "game/online/network_client.h"

namespace game {

namespace {

// Indexed by location id, so the order must match the location constants and the handler tables
// further down. Each launch checks the id's range before looking up a scene here.
constexpr const char* kRaceSceneOf[kLocationCount] = {"Green_Highway", "City_Highway", "MountainDay_Highway",
                                                      "MountainNight_Highway", "Snow_Highway"};

// Mode label key by GameModeId; the two lockable modes have a locked form.
constexpr const char* kModeLabel[] = {"challenge_mode", "endless_mode", "chase_mode", "time_trial", "free_ride",
                                      "career_race"};

// Skips a null panel, so a step still completes when one of its panels isn't set. MoveY and Show
// do the same.
void MoveX(engine::RectTransform* rect, float x, float seconds) {
    if (rect) engine::Tweens::MoveAnchoredX(*rect, x, seconds);
}

void MoveY(engine::RectTransform* rect, float y, float seconds) {
    if (rect) engine::Tweens::MoveAnchoredY(*rect, y, seconds);
}

void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Grants a location's achievement when the location is open, as the location step does.
void LocationAchievement(int achievement, int location) {
    GameManager& gm = *GameManager::instance;
    // Asks for the achievement each time the location step opens with the location unlocked, with
    // no note kept here of an earlier grant.
    if (gm.locationLocked[size_t(location)] == 0) Garage::UnlockAchievement(achievement);
}

}  // namespace

// Runs the step held in nextClickCount. A step that finds a lock shows a pop-up and leaves the
// counter alone, so pressing Next again repeats the same check. Other code can enter the walk at a
// chosen step by setting the counter and calling this.
void Garage::NextButtonAction() {
    GameManager& gm = *GameManager::instance;
    backButtonInteractedFromMultiplayer = false;
    // The click sound is left out when one of the landing screen's buttons brought the player
    // here, because Next is then called by code.
    if (!gm.landingSceneMultiplayerButtonInteracted && !gm.landingSceneGameModeSelectionButtonInteracted && nextButtonAudio)
        nextButtonAudio->Play();
    const int car = selectedCarIndex;
    // Gives the pop-up key of the first lock found, or null when the car, its paint and its rim
    // are all free. The order counts: a locked car wearing a locked paint reports buy_car.
    // CarLockedPopUp_OK tests in the same order, so it buys what the pop-up named.
    auto carPaintOrRimLocked = [&]() -> const char* {
        if (gm.carLocked[size_t(car)] == 1) return "buy_car";
        if (gm.colorLocked[size_t(selectedColorIndex)] == 1) return "buy_paint";
        if (gm.IsWheelLocked(selectedWheelIndex)) return "buy_wheel";
        return nullptr;
    };
    switch (nextClickCount) {
    case GarageStep::CarView: {
        isNamePlateCLicked = false;
        CarUpgradeLevelReset();
        if (carSettings) carSettings->SetCarInitialLightColor();
        GameModeSelectionPanel();
        int& light = gm.appliedLightId[size_t(gm.userLastSelectedCar)];
        // The light is held by reference, so replacing -1 with 0 changes the game manager's entry
        // for this car.
        if (light == -1) light = 0;
        if (const char* key = carPaintOrRimLocked()) LockPopUp(true, key);
        else LeaveCarView();
        break;
    }
    case GarageStep::RoadModeSelected: {
        // Must be false before the next call, which otherwise drops the information panel out of
        // sight at once instead of sliding it down and up again.
        gm.garageSceneFarClip_DotweenControl = false;
        SceneInformationPanelSlideInOut();
        // Multiplayer left stored after a failed network check is no road mode: race Endless.
        if (gm.userLastSelectedGameMode == Multiplayer) {
            gm.userLastSelectedGameMode = Endless;
            if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedGameMode(Endless);
            GameModeSelectionPanel();
        }
        const int mode = gm.userLastSelectedGameMode;
        // The range test comes before the table lookup, so a mode id outside the table counts as
        // unlocked.
        const bool locked = mode >= 0 && mode < kGameModeCount && gm.gameModeLocked[size_t(mode)] == 1;
        if (locked && mode == TimeTrial) LockPopUp(false, "buy_timetrial");
        else if (locked && mode == Chase) LockPopUp(false, "buy_chasemode");
        else {
            gm.garageSceneFarClip_DotweenControl = false;
            LoadLocationSelectionScreen();
        }
        break;
    }
    case GarageStep::LocationPanel:
        if (gm.locationLocked[size_t(gm.userLastSelectedLocation)] != 0) {
            LockPopUp(false, "buy_location");
        } else {
            // Stops the running tweens before the scene changes, so none goes on moving this
            // garage's panels or firing its callbacks.
            engine::Tweens::KillAll();
            LoadSceneOnLocationSelection();
        }
        break;
    case GarageStep::ChallengeSelected:
        gm.garageSceneFarClip_DotweenControl = false;
        if (challengeModeMap_GO) {
            // Turns on both the component and its object, undoing what ChallengeModeMapDisable
            // does when the map is left.
            challengeModeMap_GO->SetEnabled(true);
            challengeModeMap_GO->gameObject().SetActive(true);
        }
        if (const char* key = carPaintOrRimLocked()) {
            // The player stays with the car to buy what is missing, so the flag goes back to its
            // car-view value.
            gm.garageSceneFarClip_DotweenControl = true;
            LockPopUp(true, key);
        } else {
            gm.garageSceneFarClip_DotweenControl = false;
            SceneInformationPanelTweenControl();
            if (gameMode) {
                gameMode->CloudsSlideIn();
                if (engine::RectTransform* map = ChallengeMapPanel()) {
                    // The callback keeps its own reference to the picker and tests it, because the
                    // slide lasts 1.2 seconds and the garage may be left meanwhile.
                    engine::Ref<GameMode> picker = gameMode;
                    engine::Tweens::MoveAnchoredX(*map, 0, 1.2f).OnComplete([picker] {
                        if (picker) picker->CloudsSlideOut();
                    });
                }
                gameMode->GameModePanelSlideOut();
            }
            PanelsAway();
            MoveX(paintBuyPanel.get(), 600, 0.3f);
            MoveX(wheelBuyPanel.get(), 600, 0.3f);
            // Both counters change only after PanelsAway. That call reaches
            // LocationBGImageTweenHandler, which switches the challenge map off when
            // backClickCount is already ChallengeMap, so setting it earlier would hide the map
            // just opened.
            nextClickCount = GarageStep::ChallengeMap;
            backClickCount = int(GarageBackStep::ChallengeMap);
        }
        break;
    case GarageStep::ChallengeMap: {
        // The pin chosen on the map wins, and the stored challenge id stands in when there is no
        // map object. A pin that is out of range is treated like a locked one: a short notice
        // appears and the step stays.
        const int pin = challengeMode ? challengeMode->selectedCareerModePinIndex : gm.challengeId;
        if (pin < 0 || pin >= kChallengeCount || gm.careerStatusLocked[size_t(pin)] == int(PinStatus::Locked)) {
            ChallengeLockPopUp();
            break;
        }
        // The challenge's parameters are set before the launch, which takes its scene from
        // challengeModeLocation.
        gm.SetChallengeModeParameters();
        engine::Tweens::KillAll();
        LoadSceneOnChallegeModeSelection();
        break;
    }
    case GarageStep::CareerRaceSelected:
        Show(garageInformationPanel_GO.get(), false);
        if (gameMode && gameMode->careerRaceMode_Transform) {
            gameMode->careerRaceMode_Transform->gameObject().SetActive(true);
            engine::Tweens::MoveAnchoredX(*gameMode->careerRaceMode_Transform, 0, 0.3f);
        }
        Show(currentSelectedGameModeText_GO.get(), false);
        // The career map starts its race through CareerRaceButtonAction, so Next is hidden.
        // BackToModePanel shows it again together with the two information objects.
        Show(nextButton_GO.get(), false);
        gm.garageSceneFarClip_DotweenControl = false;
        SceneInformationPanelTweenControl();
        if (gameMode) gameMode->GameModePanelSlideOut();
        PanelsAway();
        MoveX(paintBuyPanel.get(), 600, 0.3f);
        MoveX(wheelBuyPanel.get(), 600, 0.3f);
        // The step stays the same because no further Next step follows the career map. Only the
        // Back counter moves on.
        nextClickCount = GarageStep::CareerRaceSelected;
        backClickCount = int(GarageBackStep::CareerRaceMap);
        AssignLocation();
        break;
    case GarageStep::MultiplayerSelected:
        // During maintenance or a forced update the lobby isn't opened and the check takes over.
        if (gm.multiplayerMaintenance || gm.forcedUpdate) ServerMaintenanceandForceUpdateCheck();
        else OpenLobby();
        break;
    default:
        break;
    }
}

// Slides the shared lock pop-up in with the given text. The kindA form, used for car, paint and
// rim locks, waits 0.3 seconds and sets popUp; the other form, used for modes and locations,
// starts at once and dims the header as well.
void Garage::LockPopUp(bool kindA, const char* key) {
    GameManager& gm = *GameManager::instance;
    if (carLockPopup_Transform)
        engine::Tweens::MoveAnchoredX(*carLockPopup_Transform, 0, 0.3f).SetDelay(kindA ? 0.3f : 0);
    if (carLockPopup_TextKey) carLockPopup_TextKey->SetKeyForText(key);
    FadeDimmer(garageBG_Image.get(), 0.6f, 0.3f);
    if (kindA) gm.popUp = true;
    else FadeDimmer(headerBG_Image.get(), 0.6f, 0.3f);
    ResetCommonCarBuyButton();
}

void Garage::ResetCommonCarBuyButton() { Show(commonForAllCarsBuyButton_GO.get(), true); }

// Moves from the car view to the mode panel once nothing on the car is locked. It puts the car's
// panels away, advances both counters and finally selects the last used mode.
void Garage::LeaveCarView() {
    GameManager& gm = *GameManager::instance;
    LookPanelsAway();
    int& light = gm.appliedLightId[size_t(gm.userLastSelectedCar)];
    if (light == -1) light = 0;
    // Set early, because the information panel and background handlers called below read it to
    // decide which way to move.
    gm.garageSceneFarClip_DotweenControl = false;
    if (PlayerPrefsHandler::instance)
        PlayerPrefsHandler::instance->SetCarNameBoard(gm.namePlate[size_t(selectedCarIndex)], selectedCarIndex);
    if (SoundManager* sound = SoundManager::instance.get()) sound->CarPurchasedSoundStop();
    lightButtonclick = stanceButtonInteracted = 0;
    // Advances by one from CarView, so the order of the step constants matters.
    ++nextClickCount;
    paintClick = wheelClick = upgradeClick = numberPlateClick = 0;
    if (gameMode) gameMode->GameModePanelSlideIn_Out();
    if (location) location->LocationSceneSlideOut();
    SceneInformationPanelTweenControl();
    LocationBGImageTweenHandler();
    if (carSelectionPanel) {
        // The camera change waits 0.4 seconds for the car panel to leave. The callback tests its
        // reference, so it does nothing if the garage is gone by then.
        engine::Ref<Garage> self(this);
        engine::Tweens::MoveAnchoredY(*carSelectionPanel, -500, 0.4f).OnComplete([self] {
            if (self) self->CameraFarClipReduce();
        });
    }
    MoveY(paintButtonPanel.get(), -500, 0.5f);
    MoveY(wheelButtonPanel.get(), -700, 0.5f);
    MoveY(upgradeButtonPanel.get(), -700, 0.5f);
    if (leftArrow_Image) engine::Tweens::Fade(*leftArrow_Image, 0, 0.3f);
    if (rightArrow_Image) engine::Tweens::Fade(*rightArrow_Image, 0, 0.3f);
    MoveX(carInformationPanel.get(), 800, 0.5f);
    MoveX(carBuyPanel.get(), 600, 0.3f);
    MoveX(paintBuyPanel.get(), 600, 0.3f);
    MoveX(wheelBuyPanel.get(), 600, 0.3f);
    backClickCount = int(GarageBackStep::ModePanel);
    SetArrowsInteractable(false);
    // Until the challenge mode has been introduced, it overrides the stored mode. This has to come
    // before LastSelectedGameMode, which acts on the stored value.
    if (gm.onBoardingForChallengeMode == 0) gm.userLastSelectedGameMode = Challenge;
    LastSelectedGameMode();
    ChallengeModeTip();
}

// Reselects the stored mode by calling the handler of its button, so the effects are the same as
// for a tap.
void Garage::LastSelectedGameMode() {
    GameManager& gm = *GameManager::instance;
    int mode = gm.userLastSelectedGameMode;
    const bool locked = mode >= 0 && mode < kGameModeCount && gm.gameModeLocked[size_t(mode)] != 0;
    // Endless stands in for a locked mode, and for multiplayer while the servers are closed or an
    // update is due.
    if (locked || (mode == Multiplayer && (gm.multiplayerMaintenance || gm.forcedUpdate))) mode = Endless;
    // Without a mode picker there is no handler to call, so the corrected mode is stored directly.
    if (!gameMode) {
        gm.userLastSelectedGameMode = mode;
        return;
    }
    switch (mode) {
    case Challenge: gameMode->CareerButtonAction(); break;
    case Endless: gameMode->EndlessButtonAction(); break;
    case Chase: gameMode->ChaseButtonAction(); break;
    case TimeTrial: gameMode->TimeTrialButtonAction(); break;
    case FreeRide: gameMode->FreeRideButtonAction(); break;
    case CareerRace: gameMode->CareerRaceButtonAction(); break;
    // Multiplayer lands here, as would any unknown id. The mode is stored before its handler is
    // called.
    default:
        gm.userLastSelectedGameMode = mode;
        gameMode->MultiplayerButtonAction();
        break;
    }
}

// Shows the mode caption and hides the location captions. The locked labels are tested first,
// because chase and time trial also have plain entries in the label table.
void Garage::GameModeSelectionPanel() {
    GameManager& gm = *GameManager::instance;
    Show(gameModeSelection_GO.get(), true);
    Show(locationSelection_GO.get(), false);
    Show(maximumDistanceInSingleRace_GO.get(), false);
    Show(totalDistance_GO.get(), false);
    if (!dynamicKeyGameModeText) return;
    const int mode = gm.userLastSelectedGameMode;
    if (mode == Chase && gm.gameModeLocked[Chase] == 1) dynamicKeyGameModeText->SetKeyForText("chase_mode_locked");
    else if (mode == TimeTrial && gm.gameModeLocked[TimeTrial] == 1) dynamicKeyGameModeText->SetKeyForText("time_trial_locked");
    else if (mode >= 0 && mode <= CareerRace) dynamicKeyGameModeText->SetKeyForText(kModeLabel[mode]);
    else dynamicKeyGameModeText->SetKeyForText("ui_multiplayer");
}

void Garage::SceneInformationPanelSlideInOut() {
    if (!sceneInformationPanelReference_Transform) return;
    engine::RectTransform& panel = *sceneInformationPanelReference_Transform;
    if (GameManager::instance->garageSceneFarClip_DotweenControl) {
        // A tween still running would pull the panel away from the position set next, so it is
        // stopped first.
        engine::Tweens::Kill(&panel);
        panel.SetAnchoredPosition({panel.anchoredPosition().x, -500});
        return;
    }
    engine::Ref<Garage> self(this);
    // In the other steps the panel goes down in 0.2 seconds and is then placed by
    // SceneInformationPanelTweenControl, which reads the flag afresh at that moment.
    engine::Tweens::MoveAnchoredY(panel, -500, 0.2f).OnComplete([self] {
        if (self) self->SceneInformationPanelTweenControl();
    });
}

// Keeps the panel at -500 in the car view and raises it to 0 elsewhere. Inside a private or global
// room it is left where it is.
void Garage::SceneInformationPanelTweenControl() {
    if (!sceneInformationPanelReference_Transform) return;
    const GameManager& gm = *GameManager::instance;
    if (gm.garageSceneFarClip_DotweenControl) MoveY(sceneInformationPanelReference_Transform.get(), -500, 0.1f);
    else if (!gm.inPrivateRoom && !gm.inGlobalRoom) MoveY(sceneInformationPanelReference_Transform.get(), 0, 0.1f);
}

// Matches the background and the upgrade panel to the current view. It reads both
// garageSceneFarClip_DotweenControl and backClickCount, so callers must think about when they
// change either.
void Garage::LocationBGImageTweenHandler() {
    const bool carView = GameManager::instance->garageSceneFarClip_DotweenControl;
    // Leaving the challenge map is a special case: the background fades in fully first, and the
    // map is switched off only when the 0.3 seconds are over.
    if (backClickCount == int(GarageBackStep::ChallengeMap)) {
        if (!locationBG_Image) return;
        engine::Ref<Garage> self(this);
        engine::Tweens::Fade(*locationBG_Image, 1, 0.3f).OnComplete([self] {
            if (self) self->ChallengeModeMapDisable();
        });
        return;
    }
    // In the car view the background is clear and the upgrade panel is in place. Elsewhere the
    // background is opaque and the panel sits at -500.
    if (locationBG_Image) engine::Tweens::Fade(*locationBG_Image, carView ? 0.0f : 1.0f, 0.3f);
    MoveX(garageUpgradePanel.get(), carView ? 0.0f : -500.0f, 0.3f);
}

void Garage::ChallengeModeMapDisable() {
    if (!challengeModeMap_GO || !challengeModeMap_GO->enabled()) return;
    challengeModeMap_GO->SetEnabled(false);
    challengeModeMap_GO->gameObject().SetActive(false);
}

// Shown for a moment, then away on its own.
void Garage::ChallengeLockPopUp() {
    // The notice is gone after 0.2 + 1.5 + 0.2 = 1.9 seconds, and its dimmer after 0.2 + 1.8 + 0.2
    // = 2.2, so the dimmer is the last to go.
    if (challengeModeLockPopup) {
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::MoveAnchoredX(*challengeModeLockPopup, 0, 0.2f))
            .AppendInterval(1.5f)
            .Append(engine::Tweens::MoveAnchoredX(*challengeModeLockPopup, -2000, 0.2f));
    }
    if (BG_ChallengeModePopup_Image) {
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Fade(*BG_ChallengeModePopup_Image, 0.5f, 0.2f))
            .AppendInterval(1.8f)
            .Append(engine::Tweens::Fade(*BG_ChallengeModePopup_Image, 0, 0.2f));
    }
}

// Clears the car view for the challenge and career maps. It leaves the step counters to its
// caller, and it leaves the paint and rim buy panels to it too.
void Garage::PanelsAway() {
    LookPanelsAway();
    GarageCustomizationPanelDeselect();
    if (carSelectionPanel) engine::Tweens::MoveAnchoredY(*carSelectionPanel, -500, 0.4f);
    engine::Ref<Garage> self(this);
    // The reference is passed as a parameter and not captured. A coroutine keeps its parameters in
    // its own frame, while captures would die with this temporary lambda long before the wait
    // ends.
    StartRoutine([](engine::Ref<Garage> garage) -> engine::Routine {
        // Half a second outlasts the 0.4-second slide of the car panel, so the camera changes once
        // that panel is away.
        co_await engine::WaitForSeconds{0.5f};
        if (garage) garage->CameraFarClipReduce();
    }(self));
    stanceButtonInteracted = lightButtonclick = paintClick = wheelClick = upgradeClick = numberPlateClick = 0;
    LocationBGImageTweenHandler();
    MoveY(paintButtonPanel.get(), -500, 0.5f);
    MoveY(wheelButtonPanel.get(), -700, 0.5f);
    MoveY(upgradeButtonPanel.get(), -700, 0.5f);
    if (leftArrow_Image) engine::Tweens::Fade(*leftArrow_Image, 0, 0.3f);
    if (rightArrow_Image) engine::Tweens::Fade(*rightArrow_Image, 0, 0.3f);
    SetArrowsInteractable(false);
    MoveX(carInformationPanel.get(), 800, 0.5f);
    MoveX(carBuyPanel.get(), 600, 0.3f);
}

// Opens the location step after the mode was accepted. It moves both counters and brings the panel
// in, then chooses a location through its button handler, as LastSelectedGameMode does for modes.
void Garage::LoadLocationSelectionScreen() {
    GameManager& gm = *GameManager::instance;
    LongestDistanceOneWayTwoWay();
    nextClickCount = GarageStep::LocationPanel;
    backClickCount = int(GarageBackStep::LocationPanel);
    if (gameMode) gameMode->GameModePanelSlideOut();
    MoveX(locationPanel_Transform.get(), 0, 0.3f);
    // Read through the key's range check, so a stored location out of range is a new player's Green.
    lastSelectedLocation = keys::ULSL.Exists() ? keys::ULSL.GetInt() : Green;
    LocationAchievement(3, City);
    LocationAchievement(15, MountainNight);
    if (!location) return;
    using Select = void (Location::*)();
    // Handlers in location id order, so the stored id picks its own button directly.
    static constexpr Select kSelect[kLocationCount] = {&Location::ForestButtonAction, &Location::CityButtonAction,
                                                       &Location::MountainDayButtonAction,
                                                       &Location::MountainNightButtonAction, &Location::SnowButtonAction};
    // The id indexes both the lock table and the handler table below, so anything out of range
    // ends here.
    if (lastSelectedLocation < 0 || lastSelectedLocation >= kLocationCount) return;
    // A stored location that is locked gives way to the first one, whose handler is
    // ForestButtonAction.
    if (gm.locationLocked[size_t(lastSelectedLocation)] != 0) location->ForestButtonAction();
    else std::invoke(kSelect[lastSelectedLocation], *location);
}

void Garage::LoadSceneOnLocationSelection() {
    GameManager& gm = *GameManager::instance;
    gm.currentScene = SceneName::GameScene;
    // Next is switched off so that a second tap can't ask for the race again while it loads.
    if (nextButton) nextButton->SetInteractable(false);
    lastSelectedLocation = gm.userLastSelectedLocation;
    // A new endless race discards the unfinished one. The values in memory and the stored ones are
    // cleared together, because either alone would leave traces of the old race.
    if (gm.userLastSelectedGameMode == Endless) {
        gm.userHadPreviousDiscontinuedGame = false;
        gm.playerUnFinishedProgressString.clear();
        gm.gameStartInitialZPos = 0;
        // The group covers the two writes below and ends with this block, before the scene is
        // loaded.
        engine::PrefsGroup group;
        engine::Prefs::Get().SetString("PUFP", "");
        engine::Prefs::Get().SetInt("UHPDG", 0);
    }
    const int at = gm.userLastSelectedLocation;
    if (loadSceneController && at >= 0 && at < kLocationCount) loadSceneController->LoadLevel(kRaceSceneOf[at]);
}

void Garage::LoadSceneOnChallegeModeSelection() {
    GameManager& gm = *GameManager::instance;
    gm.currentScene = SceneName::GameScene;
    // Each location has twenty challenges in a row, so challenge 45 gives 45 / 20 = 2, the
    // mountain by day. An id out of range leaves the stored location unchanged.
    if (gm.challengeId >= 0 && gm.challengeId < kChallengeCount) gm.userLastSelectedLocation = gm.challengeId / 20;
    // The scene follows challengeModeLocation and not the division above, which only updates the
    // stored location.
    const int at = gm.challengeModeLocation;
    if (loadSceneController && at >= 0 && at < kLocationCount) loadSceneController->LoadLevel(kRaceSceneOf[at]);
}

// Career levels come in tens, but the first two groups are not in location id order: 0 to 9 are
// City and 10 to 19 are Green. Level 14 races in Green, and everything from 40 up in Snow.
void Garage::AssignLocation() {
    GameManager& gm = *GameManager::instance;
    const int level = gm.careerRaceModeLevelNumber;
    if (level <= 9) gm.userLastSelectedLocation = City;
    else if (level <= 19) gm.userLastSelectedLocation = Green;
    else if (level <= 29) gm.userLastSelectedLocation = MountainDay;
    else if (level <= 39) gm.userLastSelectedLocation = MountainNight;
    else gm.userLastSelectedLocation = Snow;
}

void Garage::CareerRaceButtonAction() {
    GameManager& gm = *GameManager::instance;
    gm.userLastSelectedGameMode = CareerRace;
    // As with the other launches, tweens stop before the scene changes.
    engine::Tweens::KillAll();
    LoadCareerRace();
}

// Career races are one-way, and only the mountain night location turns night mode on. The location
// is the one AssignLocation chose when the career map opened.
void Garage::LoadCareerRace() {
    GameManager& gm = *GameManager::instance;
    gm.currentScene = SceneName::GameScene;
    gm.oneWay = true;
    const int at = gm.userLastSelectedLocation;
    gm.nightMode = at == MountainNight ? 1 : 0;
    if (loadSceneController && at >= 0 && at < kLocationCount) loadSceneController->LoadLevel(kRaceSceneOf[at]);
}

// Returns straight to the career map by setting the step and pressing Next from code. The car's
// locks aren't checked on this path.
void Garage::GameoverToCareerMap() {
    nextClickCount = GarageStep::CareerRaceSelected;
    NextButtonAction();
}

// Waits 0.2 seconds and then walks from the car view to the mode panel if the landing screen asked
// for it. The request is read after the wait, so one withdrawn in the meantime has no effect.
engine::Routine Garage::LandingSceneGameModeSelectionButtonInteracted() {
    co_await engine::WaitForSeconds{0.2f};
    GameManager& gm = *GameManager::instance;
    if (!gm.landingSceneGameModeSelectionButtonInteracted) co_return;
    nextClickCount = GarageStep::CarView;
    NextButtonAction();
    MoveY(sceneInformationPanelReference_Transform.get(), -500, 0.3f);
    // Cleared last, because NextButtonAction reads this flag to keep its click sound silent.
    gm.landingSceneGameModeSelectionButtonInteracted = false;
}

// The pop-up doesn't record what it was shown for, so the reason is worked out again from the
// current locks. The order is car, paint, rim, mode and then location, and only the first lock
// found is bought.
void Garage::CarLockedPopUp_OK() {
    GameManager& gm = *GameManager::instance;
    MoveX(carLockPopup_Transform.get(), 2000, 0.3f);
    FadeDimmer(garageBG_Image.get(), 0, 0.3f);
    FadeDimmer(headerBG_Image.get(), 0, 0.3f);
    const int mode = gm.userLastSelectedGameMode;
    const int at = gm.userLastSelectedLocation;
    if (gm.carLocked[size_t(selectedCarIndex)] == 1) CarBuyBtnAction();
    else if (gm.colorLocked[size_t(selectedColorIndex)] == 1) PaintBuyButtonAction();
    else if (!GameManager::IsSpecialCar(gm.userLastSelectedCar) && gm.IsWheelLocked(selectedWheelIndex))
        WheelBuyButtonAction();
    else if (mode >= 0 && mode < kGameModeCount && gm.gameModeLocked[size_t(mode)] == 1) {
        if (gameMode && mode == TimeTrial) gameMode->TimeTrialBuyButtonAction();
        else if (gameMode && mode == Chase) gameMode->ChaseModeBuyButtonAction();
    } else if (location && at > 0 && at < kLocationCount && gm.locationLocked[size_t(at)] == 1) {
        using Buy = void (Location::*)();
        static constexpr Buy kBuy[kLocationCount] = {nullptr, &Location::CityLocationBuyButtonAction,
                                                     &Location::MountainDayLocationBuyButtonACtion,
                                                     &Location::MountainNightLocationBuyButtonACtion,
                                                     &Location::SnowLocationBuyButtonACtion};
        (location.get()->*kBuy[at])();
    }
}

// Closes the pop-up without buying. It lifts the header dimmer and the popUp flag as well, so it
// suits either form of LockPopUp.
void Garage::CarLockedPopUp_Cancel() {
    MoveX(carLockPopup_Transform.get(), 2000, 0.3f);
    FadeDimmer(garageBG_Image.get(), 0, 0.3f);
    FadeDimmer(headerBG_Image.get(), 0, 0.3f);
    GameManager::instance->popUp = false;
}

// Leaves the header dimmer and the popUp flag as they are. The paint and rim buy handlers clear
// that flag themselves after calling this.
void Garage::ResetCarBuyPopup() {
    MoveX(carLockPopup_Transform.get(), 2000, 0.3f);
    FadeDimmer(garageBG_Image.get(), 0, 0.3f);
}

// Undoes one step. Whatever the step, a tried paint or rim is put back first, and then
// backClickCount decides which panels return.
void Garage::BackButton() {
    GameManager& gm = *GameManager::instance;
    // A negative index turns into a huge size_t and fails the size test, so one comparison covers
    // both ends.
    if (!GameManager::IsSpecialCar(gm.userLastSelectedCar) && size_t(selectedWheelIndex) < carWheelButtonArray.size() &&
        carWheelButtonArray[size_t(selectedWheelIndex)])
        carWheelButtonArray[size_t(selectedWheelIndex)]->SetInteractable(true);
    if (size_t(selectedColorIndex) < carColorButtonArray.size() && carColorButtonArray[size_t(selectedColorIndex)])
        carColorButtonArray[size_t(selectedColorIndex)]->SetInteractable(true);
    // A stored light of -1 counts as light 0.
    selectedLightIndex = std::max(0, gm.appliedLightId[size_t(gm.userLastSelectedCar)]);
    // Runs before the step is handled, while the customisation type still tells which look was
    // being tried.
    PaintRimLastSelectedResetTransform();
    if (SoundManager* sound = SoundManager::instance.get()) sound->CarPurchasedSoundStop();
    switch (GarageBackStep(backClickCount)) {
    case GarageBackStep::CarView:
        // Back from the car view leaves the garage, so the tweens are stopped before the landing
        // screen loads.
        engine::Tweens::KillAll();
        gm.currentScene = SceneName::LandingScreen;
        if (loadSceneController) loadSceneController->LoadLevel("LandingScreen");
        SetLastCarSelectedIndex();
        gm.popUp = false;
        break;
    case GarageBackStep::CustomisationPanel: CloseCustomisationPanel(); break;
    case GarageBackStep::ModePanel:
        BackToCarView();
        // Going back from the mode panel also ends any connection to the game server, since the
        // car view needs none.
        if (NetworkClient::instance) NetworkClient::instance->CloseTheConnectionToTheServer();
        break;
    case GarageBackStep::LocationPanel:
    case GarageBackStep::ChallengeMap:
    case GarageBackStep::CareerRaceMap: BackToModePanel(backClickCount); break;
    case GarageBackStep::Lobby:
    case GarageBackStep::Room: BackFromLobby(GarageBackStep(backClickCount)); break;
    default: break;
    }
}

void Garage::CloseCustomisationPanel() {
    GameManager& gm = *GameManager::instance;
    LookPanelsAway();
    gm.garageSceneFarClip_DotweenControl = true;
    isNamePlateCLicked = false;
    CameraFarClipReduce();
    // Moves the Back counter down one step from CustomisationPanel, so the next press is handled
    // by the step before it.
    --backClickCount;
    SnapToFunction();
    for (const auto* icon : {&paintIcon_Image, &wheelIcon_Image, &upgradeIcon_Image})
        if (*icon) engine::Tweens::ColorTo(**icon, engine::Color::White(), 0.3f);
    EnableTheLeftAndRightArrows();
    upgradeClick = paintClick = 0;
    lightButtonclick = stanceButtonInteracted = 0;
    if (carSettings) carSettings->SetCarInitialLightColor();
    wheelClick = 0;
    CarUpgradeLevelReset();
    numberPlateClick = 0;
    // Has to come before the type is set to None on the next line, or the stored look would not be
    // read.
    CheckLastSelectedWheelAndPaintIndex();
    userLastSelectedCustomizationType = CustomizationType::None;
    // Applies the selected paint whichever panel was open. The restore above touches the paint
    // only when the paint panel was the open one.
    gm.SetCarAppliedColor(selectedCarIndex, selectedColorIndex);
    if (carSettings) carSettings->SetCarBodyColor();
    MoveY(carSelectionPanel.get(), 0, 0.5f);
    if (leftArrow_Image) engine::Tweens::Fade(*leftArrow_Image, 0.5f, 0.3f);
    if (rightArrow_Image) engine::Tweens::Fade(*rightArrow_Image, 0.5f, 0.3f);
    MoveX(carInformationPanel.get(), 0, 0.5f);
    MoveX(garageUpgradePanel.get(), 0, 0.3f);
    MoveY(upgradeButtonPanel.get(), -470, 0.5f);
    MoveY(paintButtonPanel.get(), -470, 0.5f);
    MoveY(wheelButtonPanel.get(), -470, 0.5f);
    MoveX(paintBuyPanel.get(), 600, 0.3f);
    MoveX(wheelBuyPanel.get(), 600, 0.3f);
    if (PlayerPrefsHandler::instance)
        PlayerPrefsHandler::instance->SetCarNameBoard(gm.namePlate[size_t(selectedCarIndex)], selectedCarIndex);
}

void Garage::BackToCarView() {
    GameManager& gm = *GameManager::instance;
    LookPanelsAway();
    // Set to true before the calls below, because the information panel and background handlers
    // read it to return to their car-view places.
    gm.garageSceneFarClip_DotweenControl = true;
    CameraFarClipReduce();
    SceneInformationPanelTweenControl();
    if (gameMode) gameMode->GameModePanelSlideIn_Out();
    LocationBGImageTweenHandler();
    if (location) location->LocationSceneSlideOut();
    CarViewPanelsIn();
    MoveX(locationPanel_Transform.get(), 3000, 0.3f);
    // Both counters go back together, so Next starts the walk again and another Back leaves the
    // garage.
    nextClickCount = GarageStep::CarView;
    backClickCount = int(GarageBackStep::CarView);
    SnapToFunction();
    if (leftArrow_Image) engine::Tweens::Fade(*leftArrow_Image, 0.5f, 0.3f);
    if (rightArrow_Image) engine::Tweens::Fade(*rightArrow_Image, 0.5f, 0.3f);
    if (location) location->SceneLocationInformationTextSlideOut();
    SetArrowsInteractable(true);
}

// Returns to the mode panel from the location, challenge or career step. The step is passed in as
// a value, so the tests below stay valid after backClickCount is overwritten.
void Garage::BackToModePanel(int fromStep) {
    GameManager& gm = *GameManager::instance;
    gm.garageSceneFarClip_DotweenControl = false;
    // The location step takes a shorter path: it swaps the captions and panels and returns without
    // reselecting a mode or re-arming Next.
    if (fromStep == int(GarageBackStep::LocationPanel)) {
        if (!gm.canShowInterstitialAd) gm.canShowInterstitialAd = true;
        SceneInformationPanelSlideInOut();
        Show(gameModeSelection_GO.get(), true);
        Show(locationSelection_GO.get(), false);
        Show(maximumDistanceInSingleRace_GO.get(), false);
        Show(totalDistance_GO.get(), false);
        if (gameMode) gameMode->GameModePanelSlideIn_Out();
        if (location) location->LocationSceneSlideOut();
        SlideChallengeMapAway();
        nextClickCount = GarageStep::RoadModeSelected;
        backClickCount = int(GarageBackStep::ModePanel);
        CameraFarClipReduce();
        return;
    }
    // Undoes what the career step did: the hidden captions and Next come back, and the career map
    // is switched off and parked at x = 7000.
    if (fromStep == int(GarageBackStep::CareerRaceMap)) {
        Show(garageInformationPanel_GO.get(), true);
        if (gameMode && gameMode->careerRaceMode_Transform) {
            gameMode->careerRaceMode_Transform->gameObject().SetActive(false);
            gameMode->careerRaceMode_Transform->SetAnchoredPosition({7000, 0});
        }
        Show(currentSelectedGameModeText_GO.get(), true);
        Show(nextButton_GO.get(), true);
    }
    SceneInformationPanelSlideInOut();
    // The career step overwrites the location with the one for its level, so the player's own
    // stored choice is read back when there is one.
    if (keys::ULSL.Exists()) gm.userLastSelectedLocation = keys::ULSL.GetInt();
    // Runs while backClickCount still names the step being left. Coming from the challenge map,
    // that makes the handler switch the map off after its fade, so the counter is changed only
    // further down.
    LocationBGImageTweenHandler();
    if (fromStep == int(GarageBackStep::ChallengeMap) && gameMode) gameMode->CloudsSlideIn();
    if (gameMode) gameMode->GameModePanelSlideIn_Out();
    if (location) location->LocationSceneSlideOut();
    if (fromStep == int(GarageBackStep::ChallengeMap)) SlideChallengeMapAway();
    nextClickCount = GarageStep::RoadModeSelected;
    backClickCount = int(GarageBackStep::ModePanel);
    // Reselecting the mode calls its button handler, so it follows the counter changes above and
    // anything that handler sets stays in force.
    ReArmNext();
    // The mode panel covers the garage from here, but the camera keeps its car-view clip.
    if (mainCamera) mainCamera->farClipPlane = 300;
}

// The car view's panels come back; the look panels' buttons stay below the screen.
void Garage::CarViewPanelsIn() {
    MoveY(carSelectionPanel.get(), 0, 0.4f);
    MoveY(paintButtonPanel.get(), -500, 0.5f);
    MoveY(wheelButtonPanel.get(), -700, 0.5f);
    MoveY(upgradeButtonPanel.get(), -700, 0.5f);
    MoveX(carInformationPanel.get(), 0, 0.5f);
}

// The panel of this garage's own challenge map (the picker's reference to it can outlive a
// garage that was left and made again).
engine::RectTransform* Garage::ChallengeMapPanel() const {
    // Null when this garage has no challenge map, so each caller tests the result before moving
    // it.
    return challengeModeMap_GO ? engine::GetRectTransform(challengeModeMap_GO->gameObject()) : nullptr;
}

void Garage::SlideChallengeMapAway() {
    engine::RectTransform* map = ChallengeMapPanel();
    if (!gameMode || !map) return;
    // The clouds open when the 1.2-second slide ends. The callback holds its own reference, so it
    // doesn't depend on the garage still being there.
    engine::Ref<GameMode> picker(gameMode.get());
    engine::Tweens::MoveAnchoredX(*map, -3500, 1.2f).OnComplete([picker] {
        if (picker) picker->CloudsSlideOut();
    });
}

// Makes Next usable again after a map step: it reselects the mode, places the information panel,
// restarts the button's animations, fades the text in and accepts taps.
void Garage::ReArmNext() {
    LastSelectedGameMode();
    SceneInformationPanelTweenControl();
    NextButtonAnim();
    NextButtonPingpongAnimation();
    if (next_Text) engine::Tweens::Fade(*next_Text, 1, 1);
    if (nextButton) nextButton->SetInteractable(true);
}

// Goes from the challenge map to the car view, so the car can be changed before the challenge.
void Garage::ChallengeGarageButtonAction() {
    GameManager& gm = *GameManager::instance;
    // With the flag true, the next call drops the information panel to -500 at once instead of
    // sliding it.
    gm.garageSceneFarClip_DotweenControl = true;
    SceneInformationPanelSlideInOut();
    CameraFarClipReduce();
    if (gameMode) gameMode->GameModePanelSlideIn_Out();
    if (locationBG_Image) engine::Tweens::Fade(*locationBG_Image, 0, 0.1f);
    if (location) location->LocationSceneSlideOut();
    CarViewPanelsIn();
    MoveX(garageUpgradePanel.get(), 0, 0.3f);
    // ChallengeSelected and not CarView: the next press checks the car's locks and returns to the
    // map without passing the mode panel. Back leaves the garage from here, as in the normal car
    // view.
    nextClickCount = GarageStep::ChallengeSelected;
    backClickCount = int(GarageBackStep::CarView);
    SnapToFunction();
    if (leftArrow_Image) engine::Tweens::Fade(*leftArrow_Image, 0.5f, 0.3f);
    if (rightArrow_Image) engine::Tweens::Fade(*rightArrow_Image, 0.5f, 0.3f);
    NextButtonAnim();
    if (next_Text) engine::Tweens::Fade(*next_Text, 1, 1);
    NextButtonPingpongAnimation();
    if (nextButton) nextButton->SetInteractable(true);
}

// Changes only whether the arrows take taps. Whether they are shown at all is set apart from this,
// by EnableTheLeftAndRightArrows and SelectionLeftandRightArrow.
void Garage::SetArrowsInteractable(bool on) {
    if (leftArrow_Button) leftArrow_Button->SetInteractable(on);
    if (rightArrow_Button) rightArrow_Button->SetInteractable(on);
}

void Garage::EnableTheLeftAndRightArrows() {
    if (leftArrow_Button_GO) leftArrow_Button_GO->SetActive(true);
    if (rightArrow_Button_GO) rightArrow_Button_GO->SetActive(true);
}

// Shows the captions of the location step for the selected location, with the records of the
// current traffic direction setting.
void Garage::LongestDistanceOneWayTwoWay() {
    GameManager& gm = *GameManager::instance;
    Show(gameModeSelection_GO.get(), true);
    Show(locationSelection_GO.get(), true);
    Show(maximumDistanceInSingleRace_GO.get(), true);
    Show(totalDistance_GO.get(), true);
    int at = gm.userLastSelectedLocation;
    // Any id past MountainNight or below 0 is read as Snow, which keeps the table lookups below in
    // range.
    if (at < 0 || at > MountainNight) at = Snow;
    if (dynamicKeyLocationText)
        dynamicKeyLocationText->SetKeyForText(Location::LabelKey(at, gm.locationLocked[size_t(at)] == 1));
    auto caption = [&](DynamicLocalizationKey* key, float km) {
        if (!key) return;
        // A distance of 0 means no record yet and shows a phrase instead of a number.
        if (km > 0) {
            // Records are kept in kilometres and converted only for display, so switching units
            // never changes the stored value.
            const float shown = gm.speedInMiles ? gm.ChangeKmToMiles(km) : km;
            key->SetStringFixed(shown, 2);
            key->SetKeyForText(gm.speedInMiles ? "mi" : "km");
        } else {
            key->SetKeyForText("yet_to_race_cc");
        }
    };
    // The same choice of one-way or two-way tables is made for both captions, so total and
    // single-race records belong to the same setting.
    caption(totalDistance_TextKey.get(),
            gm.oneWay ? gm.longestDistanceInOneWay[size_t(at)] : gm.longestDistanceInTwoWay[size_t(at)]);
    caption(maximumDistanceInSingleRace_TextKey.get(), gm.oneWay ? gm.maximumDistanceInSingleRaceOneWay[size_t(at)]
                                                                 : gm.maximumDistanceInSingleRaceTwoWay[size_t(at)]);
}

}  // namespace game
