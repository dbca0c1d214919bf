/*
 * Binds the challenge HUD to its scene objects, copies the chosen challenge's targets from the
 * game manager, writes the mission texts and moves the mission panel and checkpoint bar between
 * the top and bottom groups. Start looks the objects up once and then launches two delayed
 * routines, one for the targets and one for the texts. The camera method acts on a request flag in
 * the game manager and clears it. The animation methods remember the last state they reacted to,
 * so repeated calls with unchanged values start no new tweens.
 */
#include "game/race_ui/challenge_mode_ui_controller.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/math/format.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/challenge_mission_text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"

namespace game {

namespace {

GameManager& Gm() { return *GameManager::instance; }

// By path from its root object, hidden parts included: the bars wait hidden for their type.
engine::SceneObject* FindPath(std::string_view path) {
    // The path is split at its first inner slash: "/Canvas/TopRightPanel_UI/Time_BG" looks for the
    // root "/Canvas" and then for "TopRightPanel_UI/Time_BG" below it. A path with one name
    // returns the root itself, and a missing step gives null.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    engine::SceneObject* root = engine::SceneObject::Find("/" + std::string(path.substr(0, slash)));
    if (!root || slash == std::string_view::npos) return root;
    engine::Transform* found = root->transform().Find(path.substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
}

// Null covers both a missing object and a missing component, so the fields filled from here have
// to be tested before use.
template <class T>
T* Found(std::string_view path) {
    engine::SceneObject* o = FindPath(path);
    return o ? o->GetComponent<T>() : nullptr;
}

engine::RectTransform* FoundRect(std::string_view path) {
    engine::SceneObject* o = FindPath(path);
    return o ? engine::GetRectTransform(*o) : nullptr;
}

}  // namespace

// Runs once, from Start. Whatever has not been built by then leaves its field empty for good, and
// the methods that use the field skip that part. The paths repeat the names given when the panels
// are built, so a rename has to be made in both places.
void ChallengeModeUIcontroller::FindObjects() {
    timer_Text = Found<engine::Text>("/Canvas/TopRight_UI_Challenge_IncrementalText/Time");
    timer_Transform = FoundRect("/Canvas/TopRight_UI_Challenge_IncrementalText/Time");
    timerPanel_Transform = FoundRect("/Canvas/TopRightPanel_UI/Time_BG");
    overtakes_Text = Found<engine::Text>("/Canvas/TopRight_UI_Challenge_IncrementalText/OverTake_UI");
    overtakes_Transform = FoundRect("/Canvas/TopRight_UI_Challenge_IncrementalText/OverTake_UI");
    overtakesPanel_Transform = FoundRect("/Canvas/TopRightPanel_UI/CloseOvertakes_BG");
    highSpeed_Text = Found<engine::Text>("/Canvas/TopRight_UI_Challenge_IncrementalText/HighSpeed_Text");
    highSpeed_Transform = FoundRect("/Canvas/TopRight_UI_Challenge_IncrementalText/HighSpeed_Text");
    highSpeedPanel_Transform = FoundRect("/Canvas/TopRightPanel_UI/HighSpeed_BG");
    distance_Text = Found<engine::Text>("/Canvas/TopRight_UI_Challenge_IncrementalText/Distance_Text");
    distance_Transform = FoundRect("/Canvas/TopRight_UI_Challenge_IncrementalText/Distance_Text");
    distancePanel_Transform = FoundRect("/Canvas/TopRightPanel_UI/ChallengeModeDistance_BG");
    missionPanel_Transform = FoundRect("/Canvas/ChallengeMode/ChallengeStatus_BG");
    missionLine_Text = Found<engine::Text>("/Canvas/ChallengeMode/ChallengeStatus_BG/MissionStatus_Text");
    bottomLine_Key = Found<DynamicLocalizationKey>("/Canvas/ChallengeMode/ChallengeStatus_BG/ChallengeModeCurrentMission_Bottom");
    speed_Slider = Found<engine::Slider>("/Canvas/ChallengeMode/ChallengeStatus_BG/MaintainSpeed_Slider");
    speedMarker_GO = FindPath("/Canvas/ChallengeMode/ChallengeStatus_BG/MaintainSpeed_Slider/Handle Slide Area/Handle");
    if (speedMarker_GO) speedMarkerCar_Image = speedMarker_GO->GetComponent<engine::Image>();
    speedStart_Text = Found<engine::Text>(
        "/Canvas/ChallengeMode/ChallengeStatus_BG/MaintainSpeed_Slider/Fill Area/Starting_Point/StartingPoint_Speed/"
        "StartingPoint_Text");
    speedEnd_Text = Found<engine::Text>(
        "/Canvas/ChallengeMode/ChallengeStatus_BG/MaintainSpeed_Slider/Fill Area/End_Point/EndPoint_Speed/EndingPoint_Text");
    markerSpeed_Text = Found<engine::Text>(
        "/Canvas/ChallengeMode/ChallengeStatus_BG/MaintainSpeed_Slider/Handle Slide Area/Handle/CarCurrentSpeed_Text/"
        "CarCurrentSpeed");
    checkPoint_Transform = FoundRect("/Canvas/ChallengeMode/ChallengeCheckPointSlider");
    top_Transform = FoundRect("/Canvas/ChallengeMode/ChallengeMode_TopUI");
    bottom_Transform = FoundRect("/Canvas/ChallengeMode/ChallengeMode_BottomUI");
    popupType_Key = Found<DynamicLocalizationKey>(
        "Challenge_Chase_SuggestionPopup_Canvas/BuyCar_Popup/ChallengeMode/ChallengeType_Text");
}

void ChallengeModeUIcontroller::Start() {
    FindObjects();
    if (Gm().userLastSelectedGameMode != GameModeId::Challenge) {
        engine::SceneObject::Destroy(&gameObject());
        // Leaving here keeps both routines from starting on an object that is being destroyed.
        return;
    }
    StartRoutine(SetTimer());
    StartRoutine(ChallengePopUpSummary());
}

engine::Routine ChallengeModeUIcontroller::SetTimer() {
    co_await engine::WaitForRealSeconds{0.1f};
    SetChallengeModeParameters();
}

// Only the fields of the current type are filled, and the rest keep their zero. MinMaxSpeed has no
// case because its limits are read straight from the game manager when the bar is refreshed.
void ChallengeModeUIcontroller::SetChallengeModeParameters() {
    const GameManager& gm = Gm();
    switch (gm.typeOfChallenge) {
        case ChallengeTypes::DriveDistance:
        case ChallengeTypes::CleanDrive: challengeModeDistance = gm.challengeDistance; break;
        case ChallengeTypes::OverTake: challengeMaxOvertakes = gm.challengeMaxOvertakes; break;
        case ChallengeTypes::HighSpeed:
            challengeHighSpeedToMaintain = gm.challengeHighSpeedToMaintain;
            // This copy is the full length of the progress bar. The figure in the high speed
            // read-out comes from the manager's own value instead, so the two can differ once the
            // race is running.
            challengeHighSpeedTimer = gm.challengeHighSpeedTime;
            break;
        case ChallengeTypes::DriveOppositeLane:
            challengeHighSpeedToMaintain = gm.challengeHighSpeedToMaintain;
            challengeOppositeLaneHighSpeedTime = gm.challengeOppositeLaneHighSpeedTime;
            break;
        case ChallengeTypes::MaxCombo: challengeMaxCombo = gm.challengeMaxCombo; break;
        case ChallengeTypes::CrossFinishLine: challengeFinishLineSpeed = gm.challengeFinishLineSpeed; break;
        default: break;
    }
}

engine::Routine ChallengeModeUIcontroller::ChallengePopUpSummary() {
    co_await engine::WaitForRealSeconds{0.15f};
    GameManager& gm = Gm();
    if (gm.typeOfChallenge == ChallengeTypes::Empty) co_return;
    // CleanDrive writes the same two texts as the other types, result line first, and also marks
    // its pop-up as shown. The result line goes to the game manager, so it is written even when
    // the pop-up's label was not found.
    if (gm.typeOfChallenge == ChallengeTypes::CleanDrive) {
        ChallengeMissionText(gm, MissionPlace::Result).ApplyTo(gm);
        if (!gm.challengeModeCleanDriveChallengePopupShown) gm.challengeModeCleanDriveChallengePopupShown = true;
        if (popupType_Key) ChallengeMissionText(gm, MissionPlace::PopUp).ApplyTo(*popupType_Key);
        co_return;
    }
    if (popupType_Key) ChallengeMissionText(gm, MissionPlace::PopUp).ApplyTo(*popupType_Key);
    ChallengeMissionText(gm, MissionPlace::Result).ApplyTo(gm);
}

// Works once per request: cameraChangeForChallengeModeUI must be set beforehand, as CommonMission
// does, or the call returns at once. The flag is cleared before the group is checked, so a missing
// group uses up the request as well.
void ChallengeModeUIcontroller::CameraChallengeModeUI() {
    GameManager& gm = Gm();
    if (!gm.cameraChangeForChallengeModeUI) return;
    gm.cameraChangeForChallengeModeUI = false;
    engine::RectTransform* group = (gm.cameraType == CameraTypeId::TopDown ? bottom_Transform : top_Transform).get();
    if (!group) return;
    const bool topDown = gm.cameraType == CameraTypeId::TopDown;
    if (engine::RectTransform* panel = missionPanel_Transform.get()) {
        panel->SetParent(group);
        // Anchors and offsets are measured against the parent, so they are set after the move.
        // Anchors from 0 to 1 stretch the panel over its new group, whatever that group's size.
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({1, 1});
        panel->SetOffsetMin({0, 0});
        panel->SetOffsetMax({1, 1});
        engine::Tweens::MoveAnchoredY(*panel, 0, 0.3f).SetLink(*this);
    }
    // y of the checkpoint bar, and whether it slides there: (top-down, other views).
    struct Place {
        float y;
        bool slides;
    };
    Place place;
    switch (gm.typeOfChallenge) {
        case ChallengeTypes::ReachFinishLine: place = topDown ? Place{-30, false} : Place{-30, true}; break;
        case ChallengeTypes::HighSpeed: place = {-20, false}; break;
        case ChallengeTypes::CleanDrive:
        case ChallengeTypes::DriveOppositeLane: place = topDown ? Place{0, false} : Place{-20, false}; break;
        case ChallengeTypes::CrossFinishLine: place = topDown ? Place{-20, true} : Place{-30, false}; break;
        // Types without a case leave the checkpoint bar where it is; the mission panel has already
        // moved by this point.
        default: return;
    }
    engine::RectTransform* bar = checkPoint_Transform.get();
    if (!bar) return;
    bar->SetParent(group);
    bar->SetPivot({0.5f, 1.2f});
    // A sliding bar keeps its present y as the start of the tween, and the others jump. For
    // ReachFinishLine the bar jumps to -30 in the top-down view and glides there over 0.3 s in
    // other views.
    bar->SetAnchoredPosition({0, place.slides ? bar->anchoredPosition().y : place.y});
    if (place.slides) engine::Tweens::MoveAnchoredY(*bar, place.y, 0.3f).SetLink(*this);
}

// The two flags are opposites: challengeTimeEnd means the warning is armed, resetChallengeTime
// that it is running. At 9.8 s left the warning starts, at 9.6 nothing more happens, and at 12 it
// is taken off and armed again. The time comes from the game manager, not from this class's own
// challengeModeTimer, which counts time at speed.
void ChallengeModeUIcontroller::ChallengeModeLowTimeAnimation() {
    const float left = Gm().challengeModeTimer;
    if (challengeTimeEnd && left <= 10) {
        // The loop count of -1 repeats without end, so the handle is kept for the Kill in the
        // other branch.
        if (timer_Transform)
            lowTimePulse_ = engine::Tweens::Scale(*timer_Transform, {1.2f, 1.2f, 0}, 0.4f)
                                .SetLoops(-1, engine::LoopType::Yoyo)
                                .SetLink(*this);
        if (timer_Text) {
            timer_Text->color = {0.7547f, 0, 0, 1};
            lowTimeColour_ = engine::Tweens::ColorTo(*timer_Text, {0.9056f, 0, 0, 1}, 0)
                                 .SetLoops(-1, engine::LoopType::Yoyo)
                                 .SetLink(*this);
        }
        challengeTimeEnd = false;
        resetChallengeTime = true;
    } else if (resetChallengeTime && left >= 10) {
        // Bonus seconds brought the time back.
        lowTimePulse_.Kill();
        lowTimeColour_.Kill();
        // A loop can be stopped anywhere in its swing, so colour and scale are put back by hand.
        if (timer_Text) timer_Text->color = engine::Color::White();
        if (timer_Transform) timer_Transform->SetLocalScale({1, 1, 0});
        challengeTimeEnd = true;
        resetChallengeTime = false;
    }
}

void ChallengeModeUIcontroller::ChallengeModeOverTakeTextAnim() {
    int count;
    if (Gm().typeOfChallenge == ChallengeTypes::OverTake) count = OvertakesStillNeeded();
    else if (Gm().typeOfChallenge == ChallengeTypes::MaxCombo) count = CombosStillNeeded();
    else return;
    // The remembered count starts at 0, so a first count of 5 gives one pulse, a repeated 5 gives
    // none and 4 gives the next.
    if (count == overtakesRemaininsOld) return;
    overtakesRemaininsOld = count;
    if (!missionLine_Text) return;
    engine::Text& line = *missionLine_Text;
    // Two sequences run side by side with the same timing, 0.4 s out and 0.2 s back, so the line
    // is largest when its colour is strongest.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(line.transform(), 1.5f, 0.4f))
        .Append(engine::Tweens::Scale(line.transform(), 1, 0.2f))
        .SetLink(*this);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::ColorTo(line, {1, 0.7568f, 0.2431f, 1}, 0.4f))
        .Append(engine::Tweens::ColorTo(line, engine::Color::White(), 0.2f))
        .SetLink(*this);
}

// With 10 asked for and 3 made the result is 7. It is not clamped and drops below zero once the
// total passes the target.
int ChallengeModeUIcontroller::OvertakesStillNeeded() const { return challengeMaxOvertakes - Gm().totalOvertakes; }

// overtakeCombos runs one ahead of the combos shown, hence the added 1: a target of 5 with
// overtakeCombos at 3 means 2 done and 3 to go.
int ChallengeModeUIcontroller::CombosStillNeeded() const { return challengeMaxCombo - Gm().overtakeCombos + 1; }

}  // namespace game
