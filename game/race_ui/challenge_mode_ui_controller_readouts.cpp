// The challenge HUD's per-frame refresh: the mission moment 3 to 3.5 s into the race, the timer
// read-out every 0.2 s and each challenge type's progress.
#include <algorithm>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/locale/localization.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/challenge_mission_text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/race_ui/challenge_mode_ui_controller.h"

namespace game {

namespace {

constexpr float kReadoutInterval = 0.2f;
// The window lasts half a second, not one frame: at 60 frames a second MissionMoment runs about 30
// times, so its steps have to bear repeating.
constexpr float kMissionFrom = 3.0f, kMissionTo = 3.5f;
// Until this moment the overtake panel keeps showing the full target written by CommonMission.
constexpr float kOvertakeCountFrom = 7.0f;
constexpr float kTimerEmpty = 0.1f;
constexpr float kSlide = 0.3f, kBarSlide = 0.2f;

GameManager& Gm() { return *GameManager::instance; }

// Comparing first means callers can pass the text on every frame and an unchanged string is not
// assigned again.
void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (t && t->text != value) t->text = value;
}

// The resting place of these panels is x = 0. A panel that a challenge type does not slide in
// stays where the scene put it.
void SlideIn(const engine::Ref<engine::RectTransform>& rect, engine::Component& owner) {
    if (rect) engine::Tweens::MoveAnchoredX(*rect, 0, kSlide).SetLink(owner);
}

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

// Switches off the whole object that carries the text, not just the text component.
void HideAtOnce(const engine::Ref<engine::Text>& line) {
    if (line) line->gameObject().SetActive(false);
}

float DistanceLeft(float distance) { return distance - Gm().userTravelledDistance; }

}  // namespace

void ChallengeModeUIcontroller::UpdateGameUI() {
    const GameManager& gm = Gm();
    if (gm.userLastSelectedGameMode != GameModeId::Challenge || gm.typeOfChallenge == ChallengeTypes::Empty) return;
    const float dt = engine::Time::deltaTime();
    animationTimein += dt;
    if (animationTimein >= kMissionFrom && animationTimein <= kMissionTo) MissionMoment();
    intervalBetweenTime += dt;
    // Above 0.1 s the timer text and the read-outs are refreshed every 0.2 s. At or below it the
    // text is held at "0.0" and TimerReadout stops running, along with the low time animation and
    // ReadoutStep inside it. EveryFrameStep goes on either way.
    if (gm.challengeModeTimer > kTimerEmpty) {
        if (intervalBetweenTime >= kReadoutInterval) TimerReadout();
    } else {
        SetText(timer_Text, "0.0");
    }
    EveryFrameStep();
}

// Writes the lower line and the parts particular to some types, then leaves the rest to
// CommonMission. DriveDistance slides in its timer and distance panels here, which is why
// CommonMission does not do so for that type.
void ChallengeModeUIcontroller::MissionMoment() {
    GameManager& gm = Gm();
    if (bottomLine_Key) ChallengeMissionText(gm, MissionPlace::Bottom).ApplyTo(*bottomLine_Key);
    switch (gm.typeOfChallenge) {
        case ChallengeTypes::DriveDistance:
            // DriveDistance borrows the speed bar to show distance, so the bar's end label carries
            // the target in kilometres.
            SetText(speedEnd_Text, engine::Localization::Get().Shortest(challengeModeDistance) + " KM");
            SlideIn(distance_Transform, *this);
            SlideIn(timer_Transform, *this);
            SlideIn(timerPanel_Transform, *this);
            SlideIn(distancePanel_Transform, *this);
            break;
        case ChallengeTypes::OverTake: ShowMissionLine(OvertakesStillNeeded()); break;
        case ChallengeTypes::HighSpeed:
        case ChallengeTypes::DriveOppositeLane: {
            const bool high = gm.typeOfChallenge == ChallengeTypes::HighSpeed;
            const float seconds = high ? gm.challengeHighSpeedTime : gm.challengeOppositeLaneHighSpeedTime;
            SetText(highSpeed_Text, engine::Localization::Get().Fixed(seconds, 1));
            SlideIn(highSpeedPanel_Transform, *this);
            break;
        }
        default: break;
    }
    CommonMission();
}

void ChallengeModeUIcontroller::CommonMission() {
    GameManager& gm = Gm();
    const auto timerPanels = [this] {
        SlideIn(timerPanel_Transform, *this);
        SlideIn(timer_Transform, *this);
    };
    // The upper mission line is kept for OverTake and MaxCombo, which count something down in it.
    // The other types listed here hide it and use a bar, an icon or the side panels.
    switch (gm.typeOfChallenge) {
        case ChallengeTypes::ReachFinishLine:
            HideAtOnce(missionLine_Text);
            timerPanels();
            Show(finishFlag_GO, true);
            break;
        case ChallengeTypes::DriveDistance:
            HideAtOnce(missionLine_Text);
            Show(speedBarGroup_GO, true);
            break;
        case ChallengeTypes::OverTake:
            ShowMissionLine(OvertakesStillNeeded());
            timerPanels();
            SlideIn(overtakes_Transform, *this);
            SlideIn(overtakesPanel_Transform, *this);
            // Shows the whole target at first, such as 10. From 7 s into the race ReadoutStep
            // replaces it with the number still needed.
            SetText(overtakes_Text, std::to_string(challengeMaxOvertakes));
            ChallengeModeOverTakeTextAnim();
            break;
        case ChallengeTypes::HighSpeed:
        case ChallengeTypes::DriveOppositeLane:
            HideAtOnce(missionLine_Text);
            Show(clock_GO, true);
            timerPanels();
            SlideIn(highSpeed_Transform, *this);
            SlideIn(highSpeedPanel_Transform, *this);
            break;
        case ChallengeTypes::CleanDrive:
            HideAtOnce(missionLine_Text);
            timerPanels();
            SlideIn(distance_Transform, *this);
            SlideIn(distancePanel_Transform, *this);
            break;
        case ChallengeTypes::MaxCombo:
            ShowMissionLine(CombosStillNeeded());
            timerPanels();
            // The same offset of one as in CombosStillNeeded: overtakeCombos at 3 with a target of
            // 5 reads "2 / 5".
            SetText(overtakes_Text, std::to_string(gm.overtakeCombos - 1) + " / " + std::to_string(challengeMaxCombo));
            SlideIn(overtakes_Transform, *this);
            SlideIn(overtakesPanel_Transform, *this);
            ChallengeModeOverTakeTextAnim();
            break;
        case ChallengeTypes::MinMaxSpeed:
            HideAtOnce(missionLine_Text);
            timerPanels();
            Show(speedBarGroup_GO, true);
            SlideIn(highSpeed_Transform, *this);
            SlideIn(highSpeedPanel_Transform, *this);
            SetText(highSpeed_Text, engine::Localization::Get().Fixed(gm.minMaxSpeedMaitainChallengeTime, 1));
            break;
        case ChallengeTypes::CrossFinishLine:
            HideAtOnce(missionLine_Text);
            Show(finishFlag_GO, true);
            timerPanels();
            SlideIn(distance_Transform, *this);
            SlideIn(distancePanel_Transform, *this);
            break;
        default: break;
    }
    // CameraChallengeModeUI returns at once when this flag is clear, so it is raised first to
    // force a layout for the current camera.
    gm.cameraChangeForChallengeModeUI = true;
    CameraChallengeModeUI();
}

void ChallengeModeUIcontroller::TimerReadout() {
    const GameManager& gm = Gm();
    const int decimals = gm.typeOfChallenge == ChallengeTypes::HighSpeed ? 1 : 2;
    SetText(timer_Text, engine::Localization::Get().Fixed(gm.challengeModeTimer, decimals));
    ChallengeModeLowTimeAnimation();
    ReadoutStep();
    // Any time beyond 0.2 s is dropped, not carried over, so two refreshes are never closer than
    // 0.2 s.
    intervalBetweenTime = 0;
}

void ChallengeModeUIcontroller::ReadoutStep() {
    const GameManager& gm = Gm();
    // The last value shown is shared by three challenge types, which works because a race has one
    // type. An exact float comparison is enough here, as it only serves to skip formatting a value
    // that has not moved.
    const auto holdTime = [this](float seconds) {
        if (seconds == previousChallengeHighSpeed) return;
        previousChallengeHighSpeed = seconds;
        SetText(highSpeed_Text, engine::Localization::Get().Fixed(seconds, 1));
    };
    // The previous value comes in by reference, so CleanDrive and CrossFinishLine each keep their
    // own.
    const auto distanceLeft = [this](float& previous, float distance) {
        const float left = DistanceLeft(distance);
        if (left == previous) return;
        previous = left;
        SetText(distance_Text, engine::Localization::Get().Fixed(left, 2));
    };
    switch (gm.typeOfChallenge) {
        case ChallengeTypes::OverTake:
            if (animationTimein < kOvertakeCountFrom) break;
            ShowMissionLine(OvertakesStillNeeded());
            SetText(overtakes_Text, std::to_string(OvertakesStillNeeded()));
            ChallengeModeOverTakeTextAnim();
            break;
        case ChallengeTypes::HighSpeed: holdTime(gm.challengeHighSpeedTime); break;
        case ChallengeTypes::CleanDrive: distanceLeft(previousDistanceRemaining, gm.challengeDistance); break;
        case ChallengeTypes::DriveOppositeLane: holdTime(gm.challengeOppositeLaneHighSpeedTime); break;
        case ChallengeTypes::MaxCombo:
            SetText(overtakes_Text, std::to_string(gm.overtakeCombos - 1) + " / " + std::to_string(challengeMaxCombo));
            break;
        case ChallengeTypes::MinMaxSpeed: holdTime(gm.minMaxSpeedMaitainChallengeTime); break;
        case ChallengeTypes::CrossFinishLine: distanceLeft(previousDistance, gm.challengeDistance); break;
        default: break;
    }
}

void ChallengeModeUIcontroller::EveryFrameStep() {
    const GameManager& gm = Gm();
    const float dt = engine::Time::deltaTime();
    engine::Slider* progress = progress_Slider.get();
    // The bar is switched on by its first use, and the flag spares later frames that step. The
    // maximum is set before the value so that the value is placed in the right range.
    const auto fillProgress = [&](float maximum, float value) {
        if (!progress) return;
        if (!progressShown_) {
            progress->gameObject().SetActive(true);
            progressShown_ = true;
        }
        progress->SetMaxValue(maximum);
        progress->SetValue(value);
    };
    switch (gm.typeOfChallenge) {
        case ChallengeTypes::DriveDistance:
            SetText(distance_Text, engine::Localization::Get().Fixed(DistanceLeft(challengeModeDistance), 2));
            if (speed_Slider) speed_Slider->SetMaxValue(challengeModeDistance);
            // The start label never changes for this type, so it is written on the first pass
            // only.
            if (challengeModeMinandMaxValue) {
                SetText(speedStart_Text, "0 KM");
                challengeModeMinandMaxValue = false;
            }
            // The label on the handle shows the car's speed, which has no meaning on a bar that
            // measures distance.
            Show(markerSpeedGroup_GO, false);
            MoveSpeedBar(gm.userTravelledDistance);
            break;
        case ChallengeTypes::HighSpeed:
            // Time is added only while the game manager reports that the condition holds, so the
            // bar pauses when the car slows and does not fall back. With a target of 10 s, 4 s
            // counted fills it to 40%.
            if (gm.canCheckHighSpeedDuration) challengeModeTimer += dt;
            fillProgress(challengeHighSpeedTimer, challengeModeTimer);
            break;
        case ChallengeTypes::CleanDrive:
        case ChallengeTypes::CrossFinishLine: fillProgress(gm.challengeDistance, gm.userTravelledDistance); break;
        case ChallengeTypes::DriveOppositeLane:
            if (gm.canCheckOppositeLaneHighSpeedDuration) challengeModeTimer += dt;
            fillProgress(challengeOppositeLaneHighSpeedTime, challengeModeTimer);
            break;
        // Checked on every frame, unlike the 0.2 s read-outs; ShowMissionLine ignores a count it
        // has already shown.
        case ChallengeTypes::MaxCombo: ShowMissionLine(CombosStillNeeded()); break;
        case ChallengeTypes::MinMaxSpeed:
            if (speed_Slider) {
                // The limits are applied before CarMinimumandMaximumSpeed sets a value between
                // them.
                speed_Slider->SetMinValue(gm.challengeMinimumSpeedToMaintain);
                speed_Slider->SetMaxValue(gm.challengeMaximumSpeedToMaintain);
            }
            SetText(speedStart_Text, engine::Localization::Get().Shortest(gm.challengeMinimumSpeedToMaintain));
            SetText(speedEnd_Text, engine::Localization::Get().Shortest(gm.challengeMaximumSpeedToMaintain));
            CarMinimumandMaximumSpeed();
            break;
        default: break;
    }
}

// Both limits belong to the band. With 80 to 120, a speed of 100 shows the marker and slides the
// bar there. At 70 the marker fades, its label hides and the bar drops to 80 at once. At 130 the
// marker fades as well, but the bar stays where it was.
void ChallengeModeUIcontroller::CarMinimumandMaximumSpeed() {
    const GameManager& gm = Gm();
    const float v = float(gm.userCarSpeed);
    const float low = gm.challengeMinimumSpeedToMaintain, high = gm.challengeMaximumSpeedToMaintain;
    if (v >= low && v <= high) {
        Show(markerSpeedGroup_GO, true);
        MoveSpeedBar(v);
        // Brings back the car image after the fade of an earlier exit from the band.
        if (speedMarkerCar_Image) speedMarkerCar_Image->color.a = 1;
        SetText(markerSpeed_Text, std::to_string(gm.userCarSpeed));
        markerInBand_ = true;
        return;
    }
    // The fade starts once on leaving the band, not on every frame outside it.
    if (markerInBand_ && speedMarkerCar_Image) engine::Tweens::Fade(*speedMarkerCar_Image, 0, 0.1f).SetLink(*this);
    markerInBand_ = false;
    Show(markerSpeedGroup_GO, false);
    if (v < low && speed_Slider) {
        speed_Slider->SetValue(low);
        // Ends any slide in progress, so a return to exactly the lower limit does not resume an
        // old movement.
        barFrom_ = barTo_ = low;
    }
}

// Moves by one frame's time per call, so it must be called on every frame to reach the target.
// Going from 80 to 100, the bar stands at 85 after 0.05 s; if the target then becomes 110, a new
// 0.2 s slide starts from 85. A target that changes on every frame is followed with a lag, about
// 8% of the gap per frame at 60 frames a second.
void ChallengeModeUIcontroller::MoveSpeedBar(float target) {
    engine::Slider* bar = speed_Slider.get();
    if (!bar) return;
    if (target != barTo_) {
        barFrom_ = bar->value();
        barTo_ = target;
        barElapsed_ = 0;
    }
    barElapsed_ += engine::Time::deltaTime();
    // Capped at 1 so that a long frame lands on the target and not past it.
    const float t = std::min(1.0f, barElapsed_ / kBarSlide);
    bar->SetValue(barFrom_ + (barTo_ - barFrom_) * t);
}

// The count only decides whether to write; the wording is built from the game manager's own
// values. The remembered count starts at -1, so a first count of 0 is still written.
void ChallengeModeUIcontroller::ShowMissionLine(int remaining) {
    if (!missionLine_Key || remaining == missionLineShown_) return;
    missionLineShown_ = remaining;
    ChallengeMissionText(Gm(), MissionPlace::Line).ApplyTo(*missionLine_Key);
}

}  // namespace game
