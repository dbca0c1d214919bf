// The run's score: speed, high-speed and opposite-lane runs, the HUD feed, the race cash at
// the end, high scores and the achievements earned while driving.
#include <algorithm>
#include <cmath>

#include "engine/prefs/prefs.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/slider.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/saturating_sum.h"
#include "game/core/stored_lists.h"
#include "game/driving/car_controller.h"
#include "game/race_ui/challenge_mode_ui_controller.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

// One step of the speed score. The table must stay sorted from fast to slow, because the search in
// UpdateSpeedBasedScore stops at the first match.
struct SpeedBand {
    int aboveKmh;
    float pointsPerSecond;
};

// Points per second by the shown speed; the first band the speed is above counts.
constexpr SpeedBand kSpeedBands[] = {{240, 100}, {180, 50}, {120, 20}, {60, 10}};
constexpr float kOppositeLanePointsPerSecond = 100;
constexpr float kHudFeedSeconds = 0.2f;
constexpr float kComboSliderSeconds = 0.05f;
constexpr float kSnowBonus = 0.5f;

}  // namespace

// The shown speed comes first, since the three updates after it read carSpeedInKMH. Their results
// are copied to GameManager last, where the challenge rules, the HUD and the cash calculation find
// them.
void CarController::UpdateHUD() {
    GameManager& gm = *GameManager::instance;
    // Metres per second to km/h, rounded up: 27.8 gives 100.08 and is shown as 101.
    carSpeedInKMH = int(std::ceil(acceleration * 3.6f));
    UpdateHighSpeedDriveDurationParameter();
    UpdateHighSpeedOppositeDriveDurationParameter();
    UpdateSpeedBasedScore();
    gm.userCarSpeed = carSpeedInKMH;
    // The distance is the z of the car's front in kilometres, so 2350 units are 2.35 km. If the
    // front transform is gone, the last distance stays.
    if (engine::Transform* front = gm.userCarFrontLimitTransform.get())
        gm.userTravelledDistance = front->position().z / 1000;
    gm.highSpeed = highSpeedDriveDuration;
    // This total holds finished runs only. The run still open is in highSpeed until a slow frame
    // or ScoreUpdateAfterGameOver adds it.
    gm.totalHighSpeedDuration = totalHighSpeedDriveDuration;
    gm.oppositeDirection = totalHighSpeedOppositeDriveDuration;
}

// Each slow frame moves lastLowSpeedTime forward, so a run is measured from the last slow frame:
// slow at 12 s and still fast at 15.5 s gives 3.5 s. The first slow frame after a run adds it to
// the total, and the flag keeps later slow frames from adding it again.
void CarController::UpdateHighSpeedDriveDurationParameter() {
    GameManager& gm = *GameManager::instance;
    const float now = engine::Time::time();
    if (gm.HIGH_SPEED_MARK < float(carSpeedInKMH)) {
        highSpeedDriveDuration = now - lastLowSpeedTime;
        addedTotalHighSpeedDriveDuration = false;
        gm.canCheckHighSpeedDuration = true;
        return;
    }
    lastLowSpeedTime = now;
    if (addedTotalHighSpeedDriveDuration) return;
    totalHighSpeedDriveDuration += highSpeedDriveDuration;
    highSpeedDriveDuration = 0;
    addedTotalHighSpeedDriveDuration = true;
    gm.canCheckHighSpeedDuration = false;
}

void CarController::UpdateHighSpeedOppositeDriveDurationParameter() {
    GameManager& gm = *GameManager::instance;
    const float now = engine::Time::time();
    // Negative x is the opposite lane. Dropping below the speed mark or returning to the right
    // half both end the run.
    if (gm.HIGH_SPEED_MARK < float(carSpeedInKMH) && transform().position().x < 0) {
        highSpeedOppositeDriveDuration = now - lastLowSpeedOrSameDirectionTime;
        addedTotalHighSpeedOppositeDriveDuration = false;
        gm.canCheckOppositeLaneHighSpeedDuration = true;
        // On a one-way road the duration is still measured, but it earns no points.
        if (!gm.oneWay) localScore += kOppositeLanePointsPerSecond * engine::Time::deltaTime();
        return;
    }
    lastLowSpeedOrSameDirectionTime = now;
    if (addedTotalHighSpeedOppositeDriveDuration) return;
    totalHighSpeedOppositeDriveDuration += highSpeedOppositeDriveDuration;
    highSpeedOppositeDriveDuration = 0;
    addedTotalHighSpeedOppositeDriveDuration = true;
    gm.canCheckOppositeLaneHighSpeedDuration = false;
}

void CarController::UpdateSpeedBasedScore() {
    GameManager& gm = *GameManager::instance;
    for (const SpeedBand& band : kSpeedBands) {
        // Strictly above: 200 km/h earns 50 points per second, 60 km/h earns none.
        if (carSpeedInKMH > band.aboveKmh) {
            localScore += band.pointsPerSecond * engine::Time::deltaTime();
            break;
        }
    }
    // The sum stays a float and only the copy is cut to an int. At 10 points per second a 0.02 s
    // frame adds 0.2, which would be lost if the int were added up.
    gm.userScore = int(localScore);
}

void CarController::UpdateDataToUI_TextFields() {
    GameManager& gm = *GameManager::instance;
    // With the feed off, everything below stops, including the time-trial clock, which is stepped
    // from here.
    if (!gm.updateGamePlayUI_DataFeed) return;
    intervalBetweenTime += engine::Time::deltaTime();
    if (intervalBetweenTime >= kHudFeedSeconds) {
        if (GamePlayUI* hud = GamePlayUI::instance.get()) hud->UpdateGameUI();
        // ReachTheFinishLineInTime reads and advances the same counter, so this reset affects the
        // pace of its text too.
        intervalBetweenTime = 0;
    }
    if (gm.userLastSelectedGameMode == GameModeId::Challenge && challengeModeUIcontroller)
        challengeModeUIcontroller->UpdateGameUI();
    if (gm.userLastSelectedGameMode == GameModeId::TimeTrial) TimeTrialUpdate();
}

// The value falls by one per second on each call, while the widget is refreshed every 0.05 s. At 0
// or below the countdown switches itself off, so the value may rest slightly under 0. GameManager
// gets the exact value on each call.
void CarController::DecrementComboSlider() {
    GameManager& gm = *GameManager::instance;
    if (gm.canDecrementComboSlider) {
        const float dt = engine::Time::deltaTime();
        comboSliderValue -= dt;
        intervalBetweenTime_Slider += dt;
        if (intervalBetweenTime_Slider >= kComboSliderSeconds && gm.updateGamePlayUI_DataFeed) {
            GamePlayUI* hud = GamePlayUI::instance.get();
            if (hud && hud->overTakeCombo_Slider) hud->overTakeCombo_Slider->SetValue(comboSliderValue);
            intervalBetweenTime_Slider = 0;
        }
        if (comboSliderValue <= 0) gm.canDecrementComboSlider = false;
    }
    gm.comboSliderValue = comboSliderValue;
}

void CarController::UserCarSpeedCheckForPlayerProfile() {
    GameManager& gm = *GameManager::instance;
    gm.userCarMaximumSpeedforPlayerProfile = std::max(gm.userCarMaximumSpeedforPlayerProfile, gm.userCarSpeed);
}

void CarController::ScoreUpdateAfterGameOver() {
    // Works once per race. Open runs are added to the totals before UpdateHUD, because UpdateHUD
    // copies those totals to GameManager for CalculateEarnedCash.
    if (updatedScoreAfterGameOVer) return;
    updatedScoreAfterGameOVer = true;
    // An open run that the per-frame step already added is not added again.
    if (!addedTotalHighSpeedDriveDuration) {
        totalHighSpeedDriveDuration += highSpeedDriveDuration;
        highSpeedDriveDuration = 0;
        addedTotalHighSpeedDriveDuration = true;
    }
    if (!addedTotalHighSpeedOppositeDriveDuration) {
        totalHighSpeedOppositeDriveDuration += highSpeedOppositeDriveDuration;
        highSpeedOppositeDriveDuration = 0;
        addedTotalHighSpeedOppositeDriveDuration = true;
    }
    UpdateHUD();
}

// Snow adds half, other locations add a tenth per location number: 200 at location 3 becomes 260,
// and 101 in Snow becomes 151 because the bonus of 50.5 is cut to 50. Challenges get no bonus.
int CarController::AddLocationBonus(int currentCash) const {
    const GameManager& gm = *GameManager::instance;
    if (gm.userLastSelectedGameMode == GameModeId::Challenge) return currentCash;
    const int location = gm.userLastSelectedLocation;
    const float bonus = location == LocationId::Snow ? float(currentCash) * kSnowBonus
                                                     : float(currentCash) * float(location) / 10.0f;
    return currentCash + int(bonus);
}

// Reads the totals UpdateHUD has stored, so a run still open at the end must first be closed by
// ScoreUpdateAfterGameOver.
void CarController::CalculateEarnedCash() {
    GameManager& gm = *GameManager::instance;
    if (gm.oneWay) gm.oppositeDirection = 0;
    // 100 per kilometre, rounded up before the bonus: 2.345 km gives 234.5 and thus 235.
    gm.totalDistanceCash = AddLocationBonus(int(std::ceil(gm.userTravelledDistance * 100)));
    // Started seconds count in full: 12.3 s are 13 times 15, which is 195. The rounding comes
    // before the multiplication here.
    gm.highSpeedSecondsCash = AddLocationBonus(int(std::ceil(gm.totalHighSpeedDuration)) * 15);
    gm.oppositeDirectionSecondsCash = AddLocationBonus(int(std::ceil(gm.oppositeDirection)) * 15);
    gm.totalOvertakesCash = AddLocationBonus(int(std::ceil(float(gm.totalOvertakes) * 25)));
    // The bonus is already in each part, so the total is exactly the sum of the four amounts and
    // must not get the bonus again.
    gm.totalCashEarnedInThisRace =
        gm.totalDistanceCash + gm.highSpeedSecondsCash + gm.oppositeDirectionSecondsCash + gm.totalOvertakesCash;
}

void CarController::CheckForHighScore() {
    GameManager& gm = *GameManager::instance;
    const int mode = gm.userLastSelectedGameMode;
    const int location = gm.userLastSelectedLocation;
    // Points at the one record this race may change. It stays null for the other modes and for a
    // location or challenge id outside the lists, and then nothing is stored.
    int* stored = nullptr;
    if (mode == GameModeId::Endless && location >= 0 && location < kLocationCount) {
        stored = gm.oneWay ? &gm.newHighScoreOneWayForEndless[size_t(location)]
                           : &gm.newHighScoreTwoWayForEndless[size_t(location)];
    } else if (mode == GameModeId::Challenge && gm.challengeId >= 0 &&
               gm.challengeId < int(gm.newHighScoreForChallengeMode.size())) {
        stored = &gm.newHighScoreForChallengeMode[size_t(gm.challengeId)];
    }
    if (!stored) return;
    const int score = gm.userScore;
    // 0 stands for no record yet. Such a race sets a record but does not count as beating one, so
    // highScoreCount stays put. An equal or lower score leaves everything unchanged.
    if (*stored == 0) {
        gm.isFirstRace = true;
    } else if (*stored < score) {
        gm.highScoreCount = SaturatingAdd(gm.highScoreCount, 1);
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetNewHighScoreCount(gm.highScoreCount);
        // Reads highScoreCount, so it has to follow the increment.
        CompleteHighScoreBeatenTwelveTimes();
        gm.isHighScore = true;
    } else {
        return;
    }
    *stored = score;
    if (mode == GameModeId::Challenge) {
        // Challenge records are stored as one joined list, so the whole list is rewritten for a
        // single change.
        engine::Prefs::Get().SetString("CMHS", JoinIntList(gm.newHighScoreForChallengeMode));
    } else if (PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get()) {
        if (gm.oneWay) prefs->SetLocationOneWayHighestScore(location, score);
        else prefs->SetLocationTwoWayHighestScore(location, score);
    }
}

// An unlocked slot returns at once, so the checks below may call this again and again without
// queueing the cash twice. A slot outside the array is ignored.
void CarController::UnlockAchievement(int slot) {
    GameManager& gm = *GameManager::instance;
    if (slot < 0 || slot >= kAchievementCount || gm.achievementLockStatusArray[size_t(slot)] != 0) return;
    // Unlocked and waiting for its cash in one commit: never unlocked without it.
    engine::PrefsGroup group;
    gm.achievementLockStatusArray[size_t(slot)] = 1;
    engine::Prefs::Get().SetString("ALS", JoinIntList(gm.achievementLockStatusArray));
    gm.achievementsForCashList.push_back(slot);
    engine::Prefs::Get().SetString("ACFC", JoinIntList(gm.achievementsForCashList));
    gm.TotalAchivementCompleted();
}

void CarController::OneLakhPointScoredInTwoWay() {
    const GameManager& gm = *GameManager::instance;
    // Counts in any mode on a two-way road. EndlessHighScoreAchievements has the same limit of
    // 100000 on either road type, so one two-way Endless race can unlock both.
    if (!gm.oneWay && gm.userScore > 99999) UnlockAchievement(10);
}

void CarController::OverTakesForAchievements() {
    if (GameManager::instance->totalOvertakes >= 50) UnlockAchievement(5);
}

void CarController::EndlessHighScoreAchievements() {
    const GameManager& gm = *GameManager::instance;
    if (gm.userLastSelectedGameMode == GameModeId::Endless && gm.userScore >= 100000) UnlockAchievement(8);
}

void CarController::ThreefiftyKMHspeed() {
    // The speed is already rounded up, so anything above 349 km/h counts as 350. Free ride is left
    // out.
    if (GameManager::instance->userLastSelectedGameMode != GameModeId::FreeRide && carSpeedInKMH >= 350)
        UnlockAchievement(21);
}

void CarController::FourTwentyKMHspeed() {
    if (GameManager::instance->userLastSelectedGameMode != GameModeId::FreeRide && carSpeedInKMH >= 420)
        UnlockAchievement(22);
}

void CarController::IsTwoHundredKPHCrossedInSnow() {
    // Unlike the two speed checks above, this one has no mode test and counts in free ride too.
    if (GameManager::instance->userLastSelectedLocation == LocationId::Snow && carSpeedInKMH >= 200)
        UnlockAchievement(26);
}

void CarController::TrafficVehicleTruckCount() {
    if (GameManager::instance->trafficVechicleTruckCount >= 20) UnlockAchievement(14);
}

void CarController::CompleteHighScoreBeatenTwelveTimes() {
    if (GameManager::instance->highScoreCount >= 12) UnlockAchievement(13);
}

}  // namespace game
