// The tally: each line slides in and its completion starts the next one. The lines show the
// race's measures and cash; the lifetime statistics are added as their line passes.
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/locale/localization.h"
#include "engine/math/format.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"
#include "game/core/saturating_sum.h"
#include "game/results/achievement_unlock.h"
#include "game/results/game_over.h"

namespace game {

namespace {

void ShowLine(const GameOver::TallyLine& line) {
    if (line.line_GO) line.line_GO->SetActive(true);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Location 0 carries no bonus, and neither do challenge and free ride. A true result also
// guarantees that the location is a valid index into kBonusText.
bool BonusLocation(const GameManager& gm) {
    const int mode = gm.userLastSelectedGameMode;
    const bool bonusMode = mode == GameModeId::Endless || mode == GameModeId::Chase || mode == GameModeId::TimeTrial;
    return bonusMode && gm.userLastSelectedLocation > 0 && gm.userLastSelectedLocation < kLocationCount;
}

}  // namespace

void GameOver::StartTally() {
    // A second run would add this race's distance and overtakes to the lifetime statistics again.
    if (tallyStarted_) return;
    tallyStarted_ = true;
    TotalDistanceAnimation02();
}

// Moves one line to x 0 and hands over to the next step when it arrives. A line without a rect
// calls the next step at once, inside this call, so a missing object cannot stop the tally. The
// completion captures this, and SetLink ties the tween to the same object.
void GameOver::SlideLine(engine::RectTransform* rect, void (GameOver::*next)()) {
    if (!rect) {
        if (next) (this->*next)();
        return;
    }
    engine::Tween t = engine::Tweens::MoveAnchoredX(*rect, 0, 0.1f).SetLink(*this);
    if (next) t.OnComplete([this, next] { (this->*next)(); });
}

void GameOver::TotalDistanceAnimation02() {
    GameManager& gm = *GameManager::instance;
    const int mode = gm.userLastSelectedGameMode;
    // Free ride is credited once, so it carries no 2x badge.
    if (twoX_GO) twoX_GO->SetActive(mode != GameModeId::FreeRide);
    PlayPanelSound();
    keys::MCSR.Store(gm.userCarMaximumSpeedforPlayerProfile);
    ShowLine(distanceLine);
    // The distance is kept and stored in kilometres; only the shown text is converted to miles.
    const float km = gm.userTravelledDistance;
    const engine::Localization& loc = engine::Localization::Get();
    SetText(distanceLine.value_Text, gm.speedInMiles ? loc.Fixed(gm.ChangeKmToMiles(km), 2) + " MILES" : loc.Fixed(km, 2) + " KM");
    SetText(distanceLine.cash_Text, GroupedCash(gm.totalDistanceCash));
    SlideLine(distanceLine.line_Rect.get(), &GameOver::closeOverrideAnimation05);
    // The statistics are added once here, while the line is still sliding, and don't depend on the
    // shown text.
    UserTravelledDistanceForDailyRewards(km);
    DistanceRecords(km);
    gm.totalDistanceTravelled += km;
    keys::TDT.Store(gm.totalDistanceTravelled);
    if (km > gm.highestDistanceTravelledInSingleRace) {
        gm.highestDistanceTravelledInSingleRace = km;
        keys::HDTISR.Store(km);
    }
    // Has to follow the addition above, since it judges the lifetime distance with this race
    // included.
    DistanceAchievementsCheck();
}

void GameOver::closeOverrideAnimation05() {
    GameManager& gm = *GameManager::instance;
    PlayPanelSound();
    ShowLine(overtakesLine);
    SetText(overtakesLine.value_Text, std::to_string(gm.totalOvertakes));
    SetText(overtakesLine.cash_Text, GroupedCash(gm.totalOvertakesCash));
    SlideLine(overtakesLine.line_Rect.get(), &GameOver::HighSpeedAnimation03);
    // The lifetime count stops at the integer limit instead of wrapping to a negative number.
    gm.totalNumberOfOverTakes = SaturatingAdd(gm.totalNumberOfOverTakes, gm.totalOvertakes);
    keys::TNOT.Store(gm.totalNumberOfOverTakes);
}

void GameOver::HighSpeedAnimation03() {
    GameManager& gm = *GameManager::instance;
    PlayPanelSound();
    ShowLine(highSpeedLine);
    if (highSpeedLine.value_Key) {
        // nearbyint follows the current rounding mode, by default to the even neighbour at a half:
        // 12.5 seconds show as 12 and 13.5 as 14.
        highSpeedLine.value_Key->floatValues = float(std::nearbyint(gm.totalHighSpeedDuration));
        highSpeedLine.value_Key->SetKeyForText("highspeed_seconds");
    }
    SetText(highSpeedLine.cash_Text, GroupedCash(gm.highSpeedSecondsCash));
    SlideLine(highSpeedLine.line_Rect.get(), &GameOver::OppositeDirectionAnimation04);
}

void GameOver::OppositeDirectionAnimation04() {
    GameManager& gm = *GameManager::instance;
    PlayPanelSound();
    // On a one-way road both the seconds and the cash are shown as a dash, not as zero.
    if (gm.oneWay) {
        oppositeCashHolder = "-";
        SetText(oppositeLine.value_Text, "-");
    } else {
        oppositeCashHolder = GroupedCash(gm.oppositeDirectionSecondsCash);
        SetText(oppositeLine.value_Text, engine::Format::Fixed(gm.oppositeDirection, 0));
    }
    SetText(oppositeLine.cash_Text, oppositeCashHolder);
    SlideLine(oppositeLine.line_Rect.get(), &GameOver::TotalCash06);
    ShowLine(oppositeLine);
}

// Last line of the tally, which only displays the credit made earlier by CreditRaceCash. For a
// race worth 500 outside free ride, the total is first set to 500 and then to 1000. In free ride
// firstCredit is 0, so both texts already hold their final value the first time.
void GameOver::TotalCash06() {
    GameManager& gm = *GameManager::instance;
    if (totalCash_Sound) totalCash_Sound->Play();
    if (bottomPanel_Rect) engine::Tweens::MoveAnchoredY(*bottomPanel_Rect, 0, 0.2f).SetLink(*this);
    // The credit was made when the result opened; the lines now show its two halves.
    if (totalLine_GO) totalLine_GO->SetActive(true);
    SetText(total_Text, GroupedCash(creditedCash - firstCredit));
    ShowCash(SaturatingAdd(cashBeforeRace, firstCredit));
    if (totalLine_Rect) {
        engine::Tween t = engine::Tweens::MoveAnchoredX(*totalLine_Rect, 0, 0.1f).SetLink(*this);
        // A challenge starts its high-score step here, once the total line has arrived; the other
        // modes are sent on by CalculateOverallEarnedCash.
        if (gm.userLastSelectedGameMode == GameModeId::Challenge) t.OnComplete([this] { NewHighestScore(); });
    } else if (gm.userLastSelectedGameMode == GameModeId::Challenge) {
        NewHighestScore();
    }
    GlareLoop();
    PiggyBankCheck();
    // The target equals that of the slide above, so what this tween adds is its completion, which
    // brings up the home button instruction.
    if (gm.onBoardingSkipButton_int == 0 && bottomPanel_Rect)
        engine::Tweens::MoveAnchoredY(*bottomPanel_Rect, 0, 0.2f).SetLink(*this).OnComplete([this] {
            OnboardingInstructionToHomeButton();
        });
    // Sets its own cash text on some paths, so the final total and cash are written after it.
    CalculateOverallEarnedCash();
    SetText(total_Text, GroupedCash(creditedCash));
    ShowCash(SaturatingAdd(cashBeforeRace, creditedCash));
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SaveGameDataToConstants();
}

// Chooses how the tally ends and adds no cash. A chase at location 0 goes straight to TallyEnded;
// at location 2 it shows " : 20%" first and gets to TallyEnded through NewHighestScore. A
// challenge does nothing more here, because TotalCash06 has already arranged its high-score step.
void GameOver::CalculateOverallEarnedCash() {
    GameManager& gm = *GameManager::instance;
    // Indexed by location, so the order must follow the location numbers. These are labels only;
    // no percentage is computed from them.
    static constexpr const char* kBonusText[kLocationCount] = {"", " : 10%", " : 20%", " : 30%", " : 50%"};
    if (!BonusLocation(gm)) {
        ShowCash(gm.userCoins);
        const int mode = gm.userLastSelectedGameMode;
        if (mode == GameModeId::Endless) NewHighestScore();
        else if (mode != GameModeId::Challenge) StartRoutine(TallyEnded());  // no high-score step
        return;
    }
    if (bonusPanel_Key) {
        bonusPanel_Key->stringValues = kBonusText[gm.userLastSelectedLocation];
        bonusPanel_Key->SetKeyForText("bonus_cash");
    }
    // Without a panel there is no completion to wait for, so the next step is called directly.
    if (!bonusPanel_Rect) {
        NewHighestScore();
        return;
    }
    // The panel slides in for 0.3 seconds, is held by a 0.5 second move to the place where it
    // already is, and slides out in another 0.5. NewHighestScore therefore starts about 1.3
    // seconds later. The rect is tested again in each completion because it may be gone by then.
    engine::Tweens::MoveAnchoredY(*bonusPanel_Rect, 0, 0.3f).SetLink(*this).OnComplete([this] {
        if (!bonusPanel_Rect) return;
        engine::Tweens::MoveAnchoredY(*bonusPanel_Rect, 0, 0.5f).SetLink(*this).OnComplete([this] {
            if (!bonusPanel_Rect) return;
            engine::Tweens::MoveAnchoredY(*bonusPanel_Rect, -200, 0.5f).SetLink(*this).OnComplete([this] {
                NewHighestScore();
            });
        });
    });
}

// The screen's own prompts wait until the whole result has been shown; the rating is asked
// only after a won challenge or chase, not over a crash.
engine::Routine GameOver::TallyEnded() {
    co_await engine::WaitForSeconds{1};
    GameOverAdPop();
    if (raceWon_) RateUsFiveStarPopup();
}

void GameOver::GlareLoop() {
    if (levelGlare_Rect) engine::Tweens::MoveAnchoredX(*levelGlare_Rect, 50, 1.5f).SetLoops(2).SetLink(*this);
    if (textGlare_Rect) engine::Tweens::MoveAnchoredX(*textGlare_Rect, 80, 1.5f).SetLoops(2).SetLink(*this);
}

void GameOver::UserTravelledDistanceForDailyRewards(float km) {
    GameManager& gm = *GameManager::instance;
    // Distance adds up only while this value is 0; any other value leaves both the total and the
    // store as they are.
    if (gm.canStartTrackDistance != 0) return;
    gm.totalDistanceRideForDailyRewardBonus += km;
    keys::UTDFDR.Store(gm.totalDistanceRideForDailyRewardBonus);
}

// Keeps two figures for each location and direction: the longestDistance arrays hold a running
// sum, the maximumDistance arrays the best single race. Races of 12 km and then 8 km leave 20 and
// 12.
void GameOver::DistanceRecords(float km) {
    GameManager& gm = *GameManager::instance;
    const int at = gm.userLastSelectedLocation;
    // A location outside the table records nothing, so its distance is not booked under another
    // one.
    if (at < 0 || at >= kLocationCount) return;
    const size_t i = size_t(at);
    if (gm.oneWay) {
        gm.longestDistanceInOneWay[i] += km;
        keys::UTDIOW.Store(at, gm.longestDistanceInOneWay[i]);
        if (gm.maximumDistanceInSingleRaceOneWay[i] < km) {
            gm.maximumDistanceInSingleRaceOneWay[i] = km;
            keys::UTMDIOW.Store(at, km);
        }
    } else {
        gm.longestDistanceInTwoWay[i] += km;
        keys::UTDITW.Store(at, gm.longestDistanceInTwoWay[i]);
        if (gm.maximumDistanceInSingleRaceTwoWay[i] < km) {
            gm.maximumDistanceInSingleRaceTwoWay[i] = km;
            keys::UTMDITW.Store(at, km);
        }
    }
}

}  // namespace game
