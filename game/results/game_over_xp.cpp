// The XP bar of the result: it fills from the score before the race to the new one; each
// level-up empties it, raises the level and its threshold and fills it again.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/runtime.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/controller.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"
#include "game/core/saturating_sum.h"
#include "game/results/achievement_unlock.h"
#include "game/results/game_over.h"

namespace game {

namespace {

// Shared by the bar's fill and SliderParticles, so that the particles stop when the bar does.
constexpr float kBarSeconds = 2.5f;

// The score that completes `level`, given the one that completed the level before.
int ThresholdOf(const GameManager& gm, int level, int previous) {
    // The table starts at level 2: level 2 reads entry 0 and level 5 entry 3.
    if (level >= 2 && level <= 5) return gm.userXPlevel[size_t(level - 2)];
    return SaturatingAdd(previous, 200000);
}

// The score that completes `level` when no sound threshold is known: 10000 at level 1, the
// table's from level 2 to 5, then 200000 more at each level.
int ThresholdOfLevel(const GameManager& gm, int level) {
    if (level <= 1) return 10000;
    if (level <= 5) return gm.userXPlevel[size_t(level - 2)];
    // Level 6 gives 400000 and level 7 gives 600000. The product is taken in 64 bits and capped,
    // as a very high level would overflow an int.
    return int(std::min<int64_t>(int64_t(level - 4) * 200000, INT_MAX));
}

// Walks every step, not just the newest: level 10 passes ids 4, 18 and 7 to UnlockAchievement,
// including those passed at earlier levels. A level that starts above a step therefore still gets
// it.
void LevelAchievements(int level) {
    struct Step { int id, level; };
    static constexpr Step kSteps[] = {{4, 2}, {18, 10}, {7, 8}, {29, 100}};
    for (const Step& s : kSteps)
        if (level >= s.level) UnlockAchievement(s.id);
}

}  // namespace

// One round of the bar. The fill's completion calls IfTotalScoreisHigherThanNextLevelScore, which
// ends the chain or takes one level off the score and calls this again. The flags set here drive
// the counting text in GameOverExpLevelUpdate.
void GameOver::UserXplevelinGameOver() {
    GameManager& gm = *GameManager::instance;
    CONTROLLER& xp = CONTROLLER::Get();
    // An edited or restored threshold of 0 or below would climb level after level without end.
    if (gm.nextLevelScore <= 0) gm.nextLevelScore = ThresholdOfLevel(gm, xp.userCurrentXpLevelProgress);
    if (level_Text) level_Text->text = std::to_string(xp.userCurrentXpLevelProgress);
    if (xp_Slider) xp_Slider->SetMaxValue(float(gm.nextLevelScore));
    if (gm.totalScore < gm.nextLevelScore) {
        ifCurrentScoreIs_NOT_Greater_ThanNextLevelScore = true;
        currentScoreScaleTransform = true;
    } else {
        ifCurrentScoreIs_Greater_ThanNextLevelScore = true;
    }
    if (xp_Slider) {
        // After a level-up the remaining score can be below the previous one; the bar then keeps
        // the 0 it was just given and fills from there.
        if (userPreviousTotalScore <= gm.totalScore) {
            xp_Slider->SetValue(float(userPreviousTotalScore));
            if (barParticles) barParticles->Play();
            StartRoutine(SliderParticles());
        }
        engine::Tweens::SlideValue(*xp_Slider, float(gm.totalScore), kBarSeconds).SetLink(*this).OnComplete([this] {
            IfTotalScoreisHigherThanNextLevelScore();
        });
    }
    xp.userCurrentScore = gm.totalScore;
    keys::UTS.Store(gm.totalScore);
    keys::UOAS.Store(gm.totalScore);
    // Without a slider no tween completes, so the level check is called directly and the levels
    // are worked off in nested calls.
    if (!xp_Slider) IfTotalScoreisHigherThanNextLevelScore();
}

engine::Routine GameOver::SliderParticles() {
    co_await engine::WaitForSeconds{kBarSeconds};
    if (barParticles) barParticles->emission.rateOverTime = 0;
}

void GameOver::IfTotalScoreisHigherThanNextLevelScore() {
    GameManager& gm = *GameManager::instance;
    CONTROLLER& xp = CONTROLLER::Get();
    // A score equal to the threshold completes the level.
    if (gm.totalScore < gm.nextLevelScore) {
        CountingText(gm.totalScore, gm.nextLevelScore);
        return;
    }
    if (levelUpParticles) levelUpParticles->Play();
    if (xp_Slider) xp_Slider->SetValue(0);
    // The level, its points and its threshold reach the store together.
    engine::PrefsGroup group;
    // The order matters: the level rises first because ThresholdOf needs the new one, and the
    // score loses the old threshold before that is replaced. At level 1 with 12000 points and a
    // threshold of 10000, this leaves level 2 with 2000 points and userXPlevel[0] as the
    // threshold.
    xp.userCurrentXpLevelProgress = SaturatingAdd(xp.userCurrentXpLevelProgress, 1);
    LevelAchievements(xp.userCurrentXpLevelProgress);
    gm.totalScore -= gm.nextLevelScore;
    xp.userCurrentScore = gm.totalScore;
    keys::UTS.Store(gm.totalScore);
    gm.nextLevelScore = ThresholdOf(gm, xp.userCurrentXpLevelProgress, gm.nextLevelScore);
    CountingText(gm.totalScore, gm.nextLevelScore);
    if (xp_Slider) xp_Slider->SetMaxValue(float(gm.nextLevelScore));
    if (level_Rect) {
        level_Rect->SetLocalScale({10, 10, 10});
        engine::Tweens::Scale(*level_Rect, 1.0f, 0.2f).SetLink(*this);
    }
    if (level_Text) level_Text->text = std::to_string(xp.userCurrentXpLevelProgress);
    keys::UCXPL.Store(xp.userCurrentXpLevelProgress);
    keys::UMS.Store(gm.nextLevelScore);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SaveGameDataToConstants();
    // The group lives until this method returns, so the scores stored by this call fall within it
    // too.
    UserXplevelinGameOver();
}

void GameOver::CountingText(int left, int right) {
    if (counting_Text) counting_Text->text = std::to_string(left) + " / " + std::to_string(right);
}

void GameOver::StopPulse() {
    if (!currentScore_Rect) return;
    // The pulse loops without end, so it has to be killed; the scale is then reset because the
    // tween may stop in mid-swing.
    engine::Tweens::Kill(currentScore_Rect.get());
    currentScore_Rect->SetLocalScale({1, 1, 1});
}

// Advances the score text while either flag is set. It adds the frame time and one point on each
// call, so it is meant to run once a frame.
void GameOver::GameOverExpLevelUpdate() {
    GameManager& gm = *GameManager::instance;
    if (!ifCurrentScoreIs_NOT_Greater_ThanNextLevelScore && !ifCurrentScoreIs_Greater_ThanNextLevelScore) return;
    gameOverExpLevelTimer += engine::Time::deltaTime();
    userPreviousTotalScore = SaturatingAdd(userPreviousTotalScore, 1);
    if (currentScoreScaleTransform && currentScore_Rect) {
        engine::Tweens::Scale(*currentScore_Rect, 1.2f, 0.1f).SetLoops(-1, engine::LoopType::Yoyo).SetLink(*this);
        // Cleared at once, or every frame would start another endless pulse.
        currentScoreScaleTransform = false;
    }
    if (ifCurrentScoreIs_NOT_Greater_ThanNextLevelScore) {
        CountingText(userPreviousTotalScore, gm.nextLevelScore);
        if (userPreviousTotalScore >= gm.totalScore) {
            StopPulse();
            ifCurrentScoreIs_NOT_Greater_ThanNextLevelScore = false;
        } else if (gameOverExpLevelTimer >= 2) {
            CountingText(gm.totalScore, gm.nextLevelScore);
            StopPulse();
            if (currentScore_Text) currentScore_Text->text.clear();
            if (counting_Rect) engine::Tweens::Scale(*counting_Rect, 1.0f, 0.3f).SetLink(*this);
            gameOverExpLevelTimer = 0;
            ifCurrentScoreIs_NOT_Greater_ThanNextLevelScore = false;
        }
        return;
    }
    // Shows a full count, such as 10000 / 10000, until a level-up brings the score below the
    // threshold or half a second passes. In the second case the counting branch above takes over
    // with a fresh timer.
    CountingText(gm.nextLevelScore, gm.nextLevelScore);
    if (gm.totalScore < gm.nextLevelScore) {
        StopPulse();
        ifCurrentScoreIs_Greater_ThanNextLevelScore = false;
    } else if (gameOverExpLevelTimer > 0.5f) {
        StopPulse();
        ifCurrentScoreIs_Greater_ThanNextLevelScore = false;
        ifCurrentScoreIs_NOT_Greater_ThanNextLevelScore = true;
        gameOverExpLevelTimer = 0;
    }
}

}  // namespace game
