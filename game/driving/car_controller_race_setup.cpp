// The race set-up when the car starts: the run's constants, the mode's objects (finish line,
// check points, timers, low-time overlay) and the resumed counters of an interrupted run.
#include <array>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/locale/localization.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/saturating_sum.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_controller.h"
#include "game/driving/car_settings.h"
#include "game/race_ui/challenge_mode_ui_controller.h"
#include "game/race_ui/game_pause.h"

namespace game {

namespace {

// Applies only to devices that are not low-end, as the low-end distance is chosen first.
constexpr float kNightFarClip = 180;
// Keeps the line slightly above y = 0; both places that position the finish line use it.
constexpr float kFinishLineHeight = 0.03f;
constexpr int kBlackDetailCar = 12;
constexpr int kBlackPaint = 11;

// Searches the whole scene, unlike the lookups under the car's own transform. A missing object or
// component gives an empty reference, so an optional part of the scene needs just one test at its
// use.
template <class T>
engine::Ref<T> FindComponent(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return engine::Ref<T>(o ? o->GetComponent<T>() : nullptr);
}

// The opposite-lane trail's width and height per car.
constexpr std::array<engine::Vector2, kCarCount> kTrailScale = {{
    {1.2f, 0.8f}, {1.3f, 0.7f}, {1.3f, 0.8f}, {1.5f, 0.5f}, {1.6f, 0.5f}, {1.3f, 0.6f}, {1.5f, 0.5f}, {1.4f, 0.5f},
    {1.5f, 0.5f}, {1.5f, 0.5f}, {1.6f, 0.5f}, {1.6f, 0.3f}, {1.6f, 0.3f}, {1.6f, 0.3f}, {1.6f, 0.3f},
}};

// These modes keep the low-time overlay and load its ticking clip; RaceSetUp adds car 14
// separately.
bool IsTimedMode(int mode) {
    return mode == GameModeId::Challenge || mode == GameModeId::Chase || mode == GameModeId::TimeTrial;
}

}  // namespace

void CarController::Start() {
    gameStarted = engine::Time::time();
    // Here rather than at creation: the removals it makes wait for the end of a frame.
    PrepareLocationEffects();
    RaceSetUp();
}

// The order matters in several places: saved counters are restored first, a challenge's finish
// line is made before its check points place it, and the looks component is used before it is
// removed near the end.
void CarController::RaceSetUp() {
    GameManager& gm = *GameManager::instance;
    const int mode = gm.userLastSelectedGameMode;
    const int car = gm.userLastSelectedCar >= 0 && gm.userLastSelectedCar < kCarCount ? gm.userLastSelectedCar : 0;
    SoundManager* sound = SoundManager::instance.get();
    StartRoutine(gm.SyncPlayerProgressToServer());
    LoadUnFinishedProgress();
    if (sound && !gm.fromCustomisationButtonNotFromGamePlay) sound->SetGameStartSnapShot(0);
    CheckingForAllGameModesPlayed();
    engine::Screen::Get().SetSleepTimeout(engine::Screen::NeverSleep);

    gm.MAJOR_COLLISION_SPEED = 80;
    gm.HIGH_SPEED_MARK = 100;
    // Free rides do not count as races. The sum saturates, so a very large total stays at its
    // limit instead of wrapping.
    if (mode != GameModeId::FreeRide) {
        gm.totalNumberofRaces = SaturatingAdd(gm.totalNumberofRaces, 1);
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetTotalNumberOfRaces(gm.totalNumberofRaces);
    }
    // The car's factor scales the cap, and the fraction is dropped. CrossedUserCar compares the
    // cap with the bonus before raising it, so the bonus can end one step above: with a cap of 250
    // it goes 100, 200, 300 and then stays.
    gm.maxComboCap = std::trunc(gm.maxComboCappingWithRespectToCar[size_t(car)] * gm.maxComboCap);
    if (mode == GameModeId::Multiplayer)
        if (CarSettings* look = gameObject().GetComponent<CarSettings>()) look->MultiplayerUserCarFireEffectsWhenFullUpgrade();

    // Low-end devices use their own distance even at night; otherwise night takes the fixed
    // shorter range, and day the high-end one.
    if (engine::Camera* camera = engine::Camera::main())
        camera->farClipPlane = gm.lowEndDevice ? gm.lowEndFarClip : gm.nightMode == 1 ? kNightFarClip : gm.highEndFarClip;
    engine::Input::Get().SetMultiTouchEnabled(true);

    // Only two-way roads need the detail map, because it is what OppositeLaneEffect scrolls as a
    // streak.
    if (!gm.oneWay) {
        const std::string bodyPath = "Car" + std::to_string(car) + "/Body/CarBody";
        auto renderer = FindComponent<engine::Renderer>(bodyPath.c_str());
        if (engine::Material* m = renderer ? renderer->material().get() : nullptr) {
            // The keyword turns on the shader's detail layer; without it the texture set below and
            // its scrolling offset would not be visible.
            m->EnableKeyword("_DETAIL_MULX2");
            // Without a texture of its own the template's detail map stays.
            if (car == kBlackDetailCar) {
                // A white base colour leaves the texture's own colours unchanged where the two are
                // multiplied.
                m->SetColor("_Color", engine::Color{1, 1, 1, 1});
                if (carBodySecondaryTextureforBlack_Texture)
                    m->SetTexture("_DetailAlbedoMap", carBodySecondaryTextureforBlack_Texture);
            } else if (gm.appliedColorId[size_t(car)] != kBlackPaint && carBodySecondary_Texture) {
                // Paint 11 is left out, so a car in that paint keeps the detail map its material
                // came with.
                m->SetTexture("_DetailAlbedoMap", carBodySecondary_Texture);
            }
        }
    }
    // The reference is empty when FindOppositeLaneEffect removed the trail, as it does on one-way
    // roads for cars other than 14.
    if (oppositeLane_Particles) {
        const engine::Vector2 scale = kTrailScale[size_t(car)];
        oppositeLane_Particles->transform().SetLocalScale({scale.x, scale.y, 1});
        // PlayBoosterTrail starts the trail without choosing a colour, so car 14 gets its paint
        // colour here. Other cars receive theirs in OppositeLaneEffect. A paint number outside the
        // table leaves the trail's own colour.
        if (car == 14) {
            const int paint = gm.appliedColorId[size_t(car)];
            if (paint >= 0 && paint < kPaintCount) oppositeLane_Particles->startColor = gm.colorCode[size_t(paint)];
        }
    }
    if (mode == GameModeId::TimeTrial)
        timeTrialTimer_Text = FindComponent<engine::Text>("/Canvas/TopRight_UI_Challenge_IncrementalText/Time");
    // The clips are kept on the sound manager and loaded only when missing, so a later race with
    // the same manager does not load them again.
    if (sound && sound->carSkidClips.empty())
        sound->carSkidClips = engine::Resources::LoadAll<engine::AudioClip>("Sounds/CarSkidSounds/LeftRight");
    if (sound && !sound->tyreMarkSound)
        sound->tyreMarkSound = engine::Resources::Load<engine::AudioClip>("Sounds/CarSkidSounds/AsphaltSkid");

    // The panel is looked up in every mode, because modes other than Challenge need the reference
    // to remove it below.
    challengeModePanel = engine::SceneObject::Find("/Canvas/ChallengeMode");
    challengeCheckPointSlider = FindComponent<engine::Slider>("/Canvas/ChallengeMode/ChallengeCheckPointSlider");
    challengeCheckPointSliderBackground =
        FindComponent<engine::Image>("/Canvas/ChallengeMode/ChallengeCheckPointSlider/Background");
    if (mode == GameModeId::Challenge) SetUpChallenge();
    // Target distances are a thousandth of the world's scale, so a target of 2.5 puts the line at
    // z = 2500.
    if (mode == GameModeId::Multiplayer) MakeFinishLine(gm.multiplayerTargetDistance * 1000);

    // Car 14 needs the overlay even in an untimed mode, because its booster tints it.
    if (IsTimedMode(mode) || car == 14) {
        lowTimeGraphic = FindComponent<engine::Image>("Canvas/LowTime");
        challengeModeTimerClip = engine::Resources::Load<engine::AudioClip>("Sounds/GameTimer/TimerTickA_10Sec");
    } else if (engine::SceneObject* lowTime = engine::SceneObject::Find("Canvas/LowTime")) {
        // Destruction waits for the end of the frame, so the reference is cleared at once. The
        // booster tint functions then see no overlay and return.
        engine::SceneObject::Destroy(lowTime);
        lowTimeGraphic.Reset();
    }
    if (mode == GameModeId::Challenge) {
        SetUpChallengeCheckPoints();
    } else if (challengeModePanel) {
        engine::SceneObject::Destroy(challengeModePanel.get());
        challengeModePanel.Reset();
    }
    if (mode == GameModeId::CareerRace || mode == GameModeId::Challenge)
        challengeFinishLine_Sound = FindComponent<engine::AudioSource>("Audios/ChaseComplete_Sound");

    gm.SetUpEnvironmentLighting();
    SetEnvironmentSettings();
    // The run counts on its own copy of the time, leaving the configured value in the game manager
    // as it was.
    if (mode == GameModeId::TimeTrial) {
        timeTrial = true;
        timeTrialTimer = gm.timeTrialTimer;
    }
    if (!electricSound) electricSound = engine::Resources::Load<engine::AudioClip>("Sounds/ElectricFence");
    // One of the listed crash sounds is drawn at random, and only if none is set, so the car keeps
    // the same sound for later crashes.
    if (!crashSound)
        crashSound = engine::Resources::Load<engine::AudioClip>(
            "Sounds/Crash/" + gm.majorCrashesArray[size_t(engine::Random::Range(0, 3))]);
    if (!smallCrashSound)
        smallCrashSound = engine::Resources::Load<engine::AudioClip>(
            "Sounds/Crash/" + gm.smallCrashesArray[size_t(engine::Random::Range(0, 2))]);

    // The looks are on; the race needs no looks component (it goes at the frame's end).
    if (auto* looks = GetComponent<CarSettings>()) engine::SceneObject::Destroy(looks);
    StartRoutine(RestoreCarColliderBoundsSize());
    gamePause = FindComponent<GamePause>("Canvas/GamePauseUI");
    gm.cameraToggleForTimerInAsphalt = true;
    // Gears are counted from 0 in the car and from 1 in the game manager, so gear 0 is published
    // as 1.
    gm.currentCarGear = currentGear + 1;
    if (mode == GameModeId::Challenge) gm.challengeStatus = 0;
    SaveGameStatsForVoiceOver();
}

// The challenge's parameters are set before its distance is read for the finish line; the other
// order could place the line by an earlier value.
void CarController::SetUpChallenge() {
    GameManager& gm = *GameManager::instance;
    gm.SetChallengeModeParameters();
    challengeModeUIcontroller = FindComponent<ChallengeModeUIcontroller>("/Canvas/ChallengeModeGameUI");
    MakeFinishLine(gm.challengeDistance * 1000);
}

// The z given is in world units, already multiplied by the caller. If the template cannot be
// loaded, no line is made and finishLine is not changed.
void CarController::MakeFinishLine(float z) {
    const engine::Template* line = engine::Resources::LoadTemplate("UIElements/FinishLineQuad");
    if (!line) return;
    engine::SceneObject* made = engine::Instantiate(*line, {0, kFinishLineHeight, z}, {});
    made->SetName("FinishLineQuad");
    finishLine = made;
    const char* pots[2] = {"Flower pot Box_1", "Flower pot Box_2"};
    // Each pot is optional: a line without one leaves that particle slot as it was.
    for (size_t i = 0; i < 2; ++i)
        if (engine::Transform* pot = made->transform().Find(pots[i]))
            finishLineParticles[i] = pot->gameObject().GetComponent<engine::ParticleSystem>();
}

// The ReachFinishLine bar and road marker, the finish line's place and the speed bound.
void CarController::SetUpChallengeCheckPoints() {
    GameManager& gm = *GameManager::instance;
    const ChallengeTypes type = gm.typeOfChallenge;
    // An empty list of check points counts as a first distance of 0, which avoids reading past its
    // end.
    const float firstDistance = gm.checkPointsDistanceArray.empty() ? 0 : gm.checkPointsDistanceArray[0];
    if (type == ChallengeTypes::ReachFinishLine) {
        // The bar's maximum uses the same scale as world z, so a challenge distance of 3 gives
        // 3000.
        if (challengeCheckPointSlider) challengeCheckPointSlider->SetMaxValue(gm.challengeDistance * 1000);
        const engine::Template* marker = engine::Resources::LoadTemplate("UIElements/ChallengeModeCheckPoint");
        engine::RectTransform* fill = challengeCheckPointSlider ? challengeCheckPointSlider->fillRect() : nullptr;
        const float width = fill ? fill->rect().width : 0;
        // Marks are evenly spaced by the first check point's share of the whole. A first distance
        // of 2 in a challenge of 10 on a bar 500 wide gives a step of 100, with marks at -150,
        // -50, 50 and so on, after half the width is taken off. The test avoids dividing by zero.
        const float step = gm.challengeDistance > 0 ? firstDistance / gm.challengeDistance * width : 0;
        for (int i = 1; marker && challengeCheckPointSliderBackground && i <= gm.challengeModeCheckPoints; ++i) {
            engine::SceneObject* m = engine::Instantiate(*marker, &challengeCheckPointSliderBackground->transform());
            m->transform().SetLocalPosition({step * float(i) - width / 2, 0, 0});
            m->transform().SetLocalScale({1, 1, 1});
        }
        // Unlike the bar, which gets a mark for each check point, the road gets a single marker,
        // placed at the first one. Its transform and text are kept in fields for use after the
        // set-up.
        if (const engine::Template* mesh = engine::Resources::LoadTemplate("UIElements/ChallengeModeCheckPoint_Mesh")) {
            engine::SceneObject* road = engine::Instantiate(*mesh, {1.18f, -0.88f, firstDistance * 1000}, {});
            checkPointRoadMarker = &road->transform();
            checkPointTime_Text = road->GetComponentInChildren<engine::TextMesh>();
            if (checkPointTime_Text) {
                // A time of 0.1 or less is written as plain "0" rather than as a small fraction.
                checkPointTime_Text->text =
                    gm.challengeModeTimer <= 0.1f ? "0" : engine::Localization::Get().Shortest(gm.challengeModeTimer);
                if (gm.nightMode == 1) checkPointTime_Text->color.a = 0.6f;
            }
        }
        checkPointCrossed_Sound = engine::Resources::Load<engine::AudioClip>("Sounds/CheckPointCrossed");
    }
    // Only these types show a finish line; for the others the object is kept but switched off.
    const bool shown = type == ChallengeTypes::ReachFinishLine || type == ChallengeTypes::DriveDistance ||
                       type == ChallengeTypes::CleanDrive || type == ChallengeTypes::CrossFinishLine;
    if (finishLine) {
        // A negative distance leaves the line where it was made, and the next statement hides it.
        // Zero is still a valid place.
        if (gm.challengeDistance >= 0) finishLine->transform().SetPosition({0, kFinishLineHeight, gm.challengeDistance * 1000});
        finishLine->SetActive(gm.challengeDistance >= 0 && shown);
    }
    if (type == ChallengeTypes::MinMaxSpeed) challengeHighSpeedMark = gm.challengeMinimumSpeedToMaintain;
}

// Restores score, drive times, overtakes and survival time only when an interrupted run is
// flagged. The whole record is also kept in playerUnFinishedData for values not copied here.
void CarController::LoadUnFinishedProgress() {
    GameManager& gm = *GameManager::instance;
    if (!gm.userHadPreviousDiscontinuedGame) return;
    // A record that does not parse resumes nothing: the run starts fresh.
    std::optional<UserProgressSavingConstant> record = UserProgressSavingConstant::Parse(gm.playerUnFinishedProgressString);
    if (!record) return;
    playerUnFinishedData = *record;
    localScore = float(record->userScore);
    totalHighSpeedDriveDuration = record->totalHighSpeedDuration;
    totalHighSpeedOppositeDriveDuration = record->oppositeDirection;
    gm.totalOvertakes = record->totalOvertakes;
    gm.currentSurvivalTime = record->currentSurvivalTime;
}

// A mark of 1 means that the mode has not been counted yet. Clearing it to 0 makes each mode add
// to the count once, however often it is played, and an invalid mode number changes nothing.
void CarController::CheckingForAllGameModesPlayed() {
    GameManager& gm = *GameManager::instance;
    const int mode = gm.userLastSelectedGameMode;
    if (mode < 0 || mode >= int(gm.isAllGameModesPlayedInArray.size())) return;
    if (gm.isAllGameModesPlayedInArray[size_t(mode)] != 1) return;
    // The mode's mark and the count it adds to in one commit.
    engine::PrefsGroup group;
    gm.isAllGameModesPlayedInArray[size_t(mode)] = 0;
    gm.playedAllGameModesCount = SaturatingAdd(gm.playedAllGameModesCount, 1);
    // The values in memory are updated even without a preferences handler; only the saving is
    // skipped.
    if (PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get()) {
        prefs->SetisAllGameModePlayedforArray(mode, 0);
        prefs->SetIsPlayedGameModesCount(gm.playedAllGameModesCount);
    }
    // The achievement is reached when the count equals the number of modes in the array, so a
    // longer array raises the target by itself.
    if (gm.playedAllGameModesCount >= int(gm.isAllGameModesPlayedInArray.size())) UnlockAchievement(20);
}

}  // namespace game
