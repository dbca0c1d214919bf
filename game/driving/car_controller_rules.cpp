// The rules that end a race: one per challenge type, the chase and time-trial clocks, the
// low-time warning of the timed modes and the check points of a ReachFinishLine challenge.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/locale/localization.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_controller.h"

namespace game {

namespace {

constexpr float kLowTime = 10;
// In seconds. It also sets when ReachTheFinishLineInTime stops printing two decimals: a clock at
// or below 0.1 shows as a plain "0".
constexpr float kMinMaxSpeedDone = 0.1f;
constexpr float kTimeTrialEnd = 0.01f;
// Seconds after the gameStarted time stamp during which TimeTrialUpdate leaves the clock
// untouched.
constexpr float kTimeTrialStartDelay = 3.2f;
constexpr float kTextRefreshSeconds = 0.2f;
constexpr float kMarkerGlideSeconds = 5.5f;
constexpr float kNearlyThereKm = 0.1f;
// The voice-over's event type for a challenge running out of time; its player drops an event
// raised within 3 s of the last line.
constexpr int kLowTimeVoiceEvent = 2;
// Alpha 0 keeps the overlay invisible until the pulse raises it. StartTimeTrialEndTimer restores
// the pulsing alpha each time it assigns this colour.
const engine::Color kTimeTrialOverlay{0.476f, 0, 0, 0};
const engine::Color kLowTimeRed{0.7547f, 0, 0, 1};
const engine::Color kLowTimeRedBright{0.9056f, 0, 0, 1};

// The argument becomes a Component pointer before it becomes a void pointer, so the address is
// that of the Component part, whatever derived type the caller holds.
const void* TweenTarget(engine::Component* c) { return c; }

}  // namespace

// Runs one step of the selected challenge. Each handler moves the shared clock itself through
// ChallengeTimerStep, so a second call in the same frame would take the frame time off twice. With
// Empty no clock runs and nothing here ends the race.
void CarController::ChallengeModeUpdate() {
    switch (GameManager::instance->typeOfChallenge) {
        case ChallengeTypes::ReachFinishLine: ReachTheFinishLineInTime(); break;
        case ChallengeTypes::DriveDistance: DriveDistanceChallenge(); break;
        case ChallengeTypes::OverTake: OverTakeChallenge(); break;
        case ChallengeTypes::HighSpeed: MaintainHighSpeedChallenge(); break;
        case ChallengeTypes::CleanDrive: CleanDriveChallenge(); break;
        case ChallengeTypes::DriveOppositeLane: DriveOppositeLaneChallenge(); break;
        case ChallengeTypes::MaxCombo: GetMaxComboChallenge(); break;
        case ChallengeTypes::MinMaxSpeed: MaintainMinimumAndMaximumSpeedChallenge(); break;
        case ChallengeTypes::CrossFinishLine: CrossFinishLineChallenge(); break;
        case ChallengeTypes::Empty: break;
    }
}

// Returns false once the clock has run out, and callers then skip their goal check. The test comes
// before the subtraction: a step from 0.01 down to 0 still returns true, so a goal reached in that
// frame wins, and the time-out follows on the next call. clampAtZero keeps the stored clock from
// showing a negative rest.
bool CarController::ChallengeTimerStep(bool clampAtZero) {
    GameManager& gm = *GameManager::instance;
    if (gm.challengeModeTimer <= 0) {
        gm.challengeTimedOut = true;
        gm.gameOver = true;
        return false;
    }
    gm.challengeModeTimer -= engine::Time::deltaTime();
    if (clampAtZero) gm.challengeModeTimer = std::max(gm.challengeModeTimer, 0.0f);
    StartChallengeModeFinishTimer();
    return true;
}

namespace {

// The outcome flag and gameOver are set together, so a race ended by a goal carries its reason
// with it. Fail does the same for a lost challenge.
void Complete(GameManager& gm) {
    gm.challengeCompleted = true;
    gm.gameOver = true;
}

void Fail(GameManager& gm) {
    gm.challengeFailed = true;
    gm.gameOver = true;
}

}  // namespace

void CarController::ReachTheFinishLineInTime() {
    GameManager& gm = *GameManager::instance;
    // The result is kept instead of returning at once, because the text and the slider below must
    // still be updated on the frame the time runs out.
    const bool running = ChallengeTimerStep(true);
    intervalBetweenTime += engine::Time::deltaTime();
    // A clock at or below 0 skips the 0.2 s wait. Otherwise the last text could keep showing a
    // rest of a few tenths after the race has ended.
    if (checkPointTime_Text && (intervalBetweenTime >= kTextRefreshSeconds || gm.challengeModeTimer <= 0))
        checkPointTime_Text->text =
            gm.challengeModeTimer <= kMinMaxSpeedDone ? "0" : engine::Localization::Get().Fixed(gm.challengeModeTimer, 2);
    // The slider works in world units along the road, 1000 to the kilometre, not in the kilometres
    // of userTravelledDistance.
    if (challengeCheckPointSlider) challengeCheckPointSlider->SetValue(transform().position().z);
    if (!running) return;
    PassCheckPoints();
    if (gm.userTravelledDistance >= gm.challengeDistance) Complete(gm);
}

// Both lists hold one entry more than there are intermediate check points; a shorter list
// adds no time and moves no marker past its end.
void CarController::PassCheckPoints() {
    // challengeCheckPoints is both the count of points passed and the index of the next one. With
    // distances {1, 2, 3} and two intermediate points, passing 1 km makes it 1, adds timings[1]
    // and sends the marker to z 2000. Passing 2 km makes it 2, adds timings[2] and sends the
    // marker to z 6000. At most one point is passed per call.
    GameManager& gm = *GameManager::instance;
    const std::vector<float>& distances = gm.checkPointsDistanceArray;
    const std::vector<float>& timings = gm.checkPointsTimingsArray;
    // Once the intermediate points are used up, the end of the race is left to the distance check
    // in ReachTheFinishLineInTime.
    if (challengeCheckPoints >= gm.challengeModeCheckPoints) return;
    if (size_t(challengeCheckPoints) >= distances.size()) return;
    if (gm.userTravelledDistance < distances[size_t(challengeCheckPoints)]) return;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayCheckPointCrossedSound(checkPointCrossed_Sound);
    ++challengeCheckPoints;
    const size_t next = size_t(challengeCheckPoints);
    // The index is already raised here, so timings[0] is never added by this method; passing the
    // first point gives the second entry.
    if (next < timings.size()) gm.challengeModeTimer += timings[next];
    if (next >= distances.size() || !checkPointRoadMarker) return;
    const float d = distances[next];
    // Distances are in kilometres and z in units of 1000 per kilometre. An entry equal to the last
    // one is placed at twice its distance.
    const float z = d < distances.back() ? d * 1000 : d * 2000;
    engine::Tweens::MoveLocal(*checkPointRoadMarker, {-1, -0.88f, z}, kMarkerGlideSeconds);
}

void CarController::DriveDistanceChallenge() {
    GameManager& gm = *GameManager::instance;
    if (ChallengeTimerStep(false) && gm.userTravelledDistance >= gm.challengeDistance) Complete(gm);
}

void CarController::OverTakeChallenge() {
    GameManager& gm = *GameManager::instance;
    if (ChallengeTimerStep(true) && gm.totalOvertakes >= gm.challengeMaxOvertakes) Complete(gm);
}

// The remaining high-speed time falls only while UpdateHighSpeedDriveDurationParameter reports a
// run. A slow stretch pauses it without resetting it, so several short runs add up.
void CarController::MaintainHighSpeedChallenge() {
    GameManager& gm = *GameManager::instance;
    if (!ChallengeTimerStep(false)) return;
    if (gm.canCheckHighSpeedDuration) gm.challengeHighSpeedTime -= engine::Time::deltaTime();
    if (gm.challengeHighSpeedTime <= 0) Complete(gm);
}

void CarController::CleanDriveChallenge() {
    GameManager& gm = *GameManager::instance;
    if (!ChallengeTimerStep(false)) return;
    // The fence is tested before the distance, so touching it in the very frame the distance is
    // reached still fails the challenge.
    if (dashingInTheFence) Fail(gm);
    else if (gm.userTravelledDistance >= gm.challengeDistance) Complete(gm);
}

// Works like the high-speed challenge, but counts the time that
// UpdateHighSpeedOppositeDriveDurationParameter flags: fast and on the side where x is negative.
void CarController::DriveOppositeLaneChallenge() {
    GameManager& gm = *GameManager::instance;
    if (!ChallengeTimerStep(true)) return;
    if (gm.canCheckOppositeLaneHighSpeedDuration) gm.challengeOppositeLaneHighSpeedTime -= engine::Time::deltaTime();
    if (gm.challengeOppositeLaneHighSpeedTime <= 0) Complete(gm);
}

// At or above the target: a frame whose double pass jumps the best combo past it still wins.
void CarController::GetMaxComboChallenge() {
    GameManager& gm = *GameManager::instance;
    if (ChallengeTimerStep(false) && challengeMaxCombo >= gm.challengeMaxCombo) Complete(gm);
}

void CarController::MaintainMinimumAndMaximumSpeedChallenge() {
    GameManager& gm = *GameManager::instance;
    if (!ChallengeTimerStep(false)) return;
    const float speed = float(gm.userCarSpeed);
    // Both limits belong to the allowed band. Outside it the remaining time stands still and is
    // not refilled, while the challenge clock goes on running.
    if (speed < challengeHighSpeedMark || speed > gm.challengeMaximumSpeedToMaintain) return;
    // Completion takes one more frame inside the band after the rest has dropped below 0.1 s.
    if (gm.minMaxSpeedMaitainChallengeTime >= kMinMaxSpeedDone)
        gm.minMaxSpeedMaitainChallengeTime -= engine::Time::deltaTime();
    else
        Complete(gm);
}

void CarController::CrossFinishLineChallenge() {
    GameManager& gm = *GameManager::instance;
    // The speed is judged once, on the first frame at or past the distance, and that frame decides
    // between win and loss. A speed equal to the required one is not enough.
    if (!ChallengeTimerStep(false) || gm.userTravelledDistance < gm.challengeDistance) return;
    if (float(gm.userCarSpeed) > gm.challengeFinishLineSpeed) Complete(gm);
    else Fail(gm);
}

void CarController::ChallengeModeTimerOnAsphalt() {
    GameManager& gm = *GameManager::instance;
    // A one-shot request: the text is moved once and the flag is cleared at the end, even in modes
    // that have no such text.
    if (!gm.cameraToggleForTimerInAsphalt) return;
    if (gm.userLastSelectedGameMode == GameModeId::Challenge && gm.typeOfChallenge == ChallengeTypes::ReachFinishLine &&
        checkPointTime_Text) {
        engine::Transform& t = checkPointTime_Text->transform();
        if (gm.cameraType == CameraTypeId::TopDown) {
            // The top-down view keeps the text's current z and tips it flat by 90 degrees; the
            // other cameras get a fixed position and an upright text.
            t.SetLocalPosition({-1, 0.9f, t.localPosition().z});
            t.SetLocalEulerAngles({90, 1, 0});
        } else {
            t.SetLocalPosition({0, 5.3f, 5.3f});
            t.SetLocalEulerAngles({0, 0, 0});
        }
    }
    gm.cameraToggleForTimerInAsphalt = false;
}

void CarController::ChaseModeUpdate() {
    GameManager& gm = *GameManager::instance;
    if (gm.gameStarted) {
        gm.chaseModeTimer -= engine::Time::deltaTime();
        StartChaseModeEndTimer();
    }
    // The gameOver test keeps a race that has already ended for another reason from being marked
    // as timed out as well.
    if (gm.chaseModeTimer <= 0 && !gm.gameOver) {
        gm.gameOver = true;
        gm.chaseTimedOut = true;
    }
    if (gm.numberOfSuccessfulChases >= gm.numberOfChaseTargets) {
        gm.gameOver = true;
        gm.chaseCompleted = true;
    }
}

// Driven from UpdateDataToUI_TextFields, so the clock runs only while that feed is on. The end
// test comes first, so the frame that uses up the time still refreshes the text and the warning,
// and the next call ends the race.
void CarController::TimeTrialUpdate() {
    GameManager& gm = *GameManager::instance;
    const float dt = engine::Time::deltaTime();
    intervalBetweenTimeforTimeTrial += dt;
    if (timeTrialTimer <= kTimeTrialEnd) {
        timeTrialTimer = 0;
        if (!gm.gameOver) {
            // The text may be up to 0.2 s old, so the final zero is written directly.
            if (timeTrialTimer_Text) timeTrialTimer_Text->text = engine::Localization::Get().Fixed(0, 1);
            gm.gameOver = true;
        }
        return;
    }
    if (engine::Time::time() - gameStarted <= kTimeTrialStartDelay) return;
    // Taken before the subtraction so that the crossing can be seen: from 10.01 to 9.99 wasLow is
    // false and the new value is low, which starts the endless colour and scale tweens once
    // instead of on each frame.
    const bool wasLow = timeTrialTimer < kLowTime;
    timeTrialTimer -= dt;
    if (intervalBetweenTimeforTimeTrial >= kTextRefreshSeconds) {
        if (timeTrialTimer_Text) timeTrialTimer_Text->text = engine::Localization::Get().Fixed(timeTrialTimer, 1);
        intervalBetweenTimeforTimeTrial = 0;
    }
    StartTimeTrialEndTimer();
    if (wasLow || timeTrialTimer >= kLowTime || !timeTrialTimer_Text) return;
    engine::Text& text = *timeTrialTimer_Text;
    text.color = kLowTimeRed;
    engine::Tweens::ColorTo(text, kLowTimeRedBright, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::Scale(text.transform(), 1.2f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
}

// The tick and the pulsing overlay below 10 s; both stop once the clock is back at 10 s.
bool CarController::LowTimeWarning(float clock, float overlayAlpha) {
    // Despite its name, canStartTimer means that the warning is on. The return value is true only
    // on the call that switches it on, which lets StartChallengeModeFinishTimer raise its voice
    // event once. Time won at a check point can bring the clock back to 10 s and end the warning;
    // the next drop starts it again.
    if (clock >= kLowTime) {
        LowTimeWarningOff();
        return false;
    }
    if (canStartTimer) return false;
    canStartTimer = true;
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->gameTimerAudioSource && challengeModeTimerClip) {
        sound->gameTimerAudioSource->clip = challengeModeTimerClip;
        sound->gameTimerAudioSource->Play();
    }
    if (lowTimeGraphic)
        engine::Tweens::Fade(*lowTimeGraphic, overlayAlpha, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    return true;
}

void CarController::LowTimeWarningOff() {
    if (!canStartTimer) return;
    canStartTimer = false;
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->gameTimerAudioSource) sound->gameTimerAudioSource->Stop();
    if (lowTimeGraphic) {
        // The pulse loops without end, so it has to be killed before the alpha is cleared; a live
        // tween would write its own alpha over the 0.
        engine::Tweens::Kill(TweenTarget(lowTimeGraphic.get()));
        lowTimeGraphic->color.a = 0;
    }
}

void CarController::StartChallengeModeFinishTimer() {
    GameManager& gm = *GameManager::instance;
    if (LowTimeWarning(gm.challengeModeTimer, 0.3f)) {
        // No hurry-up line when a distance challenge is all but done.
        const bool distanceType = gm.typeOfChallenge == ChallengeTypes::ReachFinishLine ||
                                  gm.typeOfChallenge == ChallengeTypes::DriveDistance;
        // With a 5 km goal and 4.95 km driven, 0.05 km are left and no line is raised; at 4.8 km
        // it is. The event is only noted here, and CheckForGamePlayEventsForVoiceOver picks it up.
        if (!distanceType || gm.challengeDistance - gm.userTravelledDistance >= kNearlyThereKm) {
            runTimeEventHappened = true;
            runtimeEventType = kLowTimeVoiceEvent;
        }
    }
    gm.lowTimerForGraphic = gm.challengeModeTimer < kLowTime;
}

void CarController::StartChaseModeEndTimer() { LowTimeWarning(GameManager::instance->chaseModeTimer, 0.3f); }

void CarController::StartTimeTrialEndTimer() {
    GameManager& gm = *GameManager::instance;
    LowTimeWarning(timeTrialTimer, 0.5f);
    gm.lowTimerForGraphic = timeTrialTimer < kLowTime;
    // Fade changes nothing but the alpha, so the colour is set here while the clock is low.
    if (gm.lowTimerForGraphic && lowTimeGraphic) {
        const float alpha = lowTimeGraphic->color.a;
        lowTimeGraphic->color = kTimeTrialOverlay;
        lowTimeGraphic->color.a = alpha;  // the pulse owns the alpha
    }
}

}  // namespace game
