// Records and achievements reached at the end of a race: the high-score step, the longest
// survival time and the achievements whose condition the result judges.
#include <string>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/saturating_sum.h"
#include "game/core/sound_manager.h"
#include "game/results/achievement_unlock.h"
#include "game/results/game_over.h"

namespace game {

namespace {

// The numbers are the ids handed to UnlockAchievement, so a name may change here but its number
// must not.
enum Achievement { PiggyBank = 6, PedalToMedal = 9, MrChase = 16, MilestoneRacer = 23, MrGhost = 27 };

}  // namespace

// Last visible step of the tally, reached from TotalCash06 in a challenge and from
// CalculateOverallEarnedCash or its bonus panel otherwise. The flag lets only the first call
// through, so TallyEnded is started once from here.
void GameOver::NewHighestScore() {
    if (highScoreStepDone_) return;
    highScoreStepDone_ = true;
    // Started before the mode test, because a chase or time trial that comes here from the bonus
    // panel has no high score to show but still needs its closing prompts.
    StartRoutine(TallyEnded());
    GameManager& gm = *GameManager::instance;
    const int mode = gm.userLastSelectedGameMode;
    if (mode != GameModeId::Challenge && mode != GameModeId::Endless) return;
    if (mode == GameModeId::Challenge && gm.challengeId == 99) HighlightNext(false);
    if (!gm.isHighScore) {
        if (gm.isFirstRace) return;
        // A location outside the table falls back to entry 0, which keeps the two endless lookups
        // below in range.
        const size_t at = size_t(gm.userLastSelectedLocation < 0 || gm.userLastSelectedLocation >= kLocationCount
                                     ? 0 : gm.userLastSelectedLocation);
        int best = 0;
        if (mode == GameModeId::Challenge) {
            // An id outside 0 to 99 leaves best at 0, and 0 is then shown as the previous score.
            if (gm.challengeId >= 0 && gm.challengeId < 100) best = gm.newHighScoreForChallengeMode[size_t(gm.challengeId)];
        } else {
            best = gm.oneWay ? gm.newHighScoreOneWayForEndless[at] : gm.newHighScoreTwoWayForEndless[at];
        }
        if (previousHighScore_GO) previousHighScore_GO->SetActive(true);
        if (previousHighScore_Text) previousHighScore_Text->text = std::to_string(best);
        return;
    }
    if (highScoreParticles) highScoreParticles->Play();
    HighScoreRibbonParticleEffects();
    if (newHighScore_GO) newHighScore_GO->SetActive(true);
    if (newHighScore_Rect) engine::Tweens::Scale(*newHighScore_Rect, 1.0f, 0.2f).SetLink(*this);
    if (gameOverPanel_Rect)
        engine::Tweens::ShakeAnchored(*gameOverPanel_Rect, 0.5f, engine::Vector2{10, 10}, 14, 10, true, true)
            .SetLink(*this);
    if (star_Transform) engine::Tweens::Rotate(*star_Transform, {0, 0, 350}, 2).SetLink(*this);
    // Only challenge and endless get this far, so the 3 belongs to endless. The drawn number
    // indexes voiceOverForHighScore directly.
    const int choices = mode == GameModeId::Challenge ? 2 : 3;
    const std::string& name = gm.voiceOverForHighScore[size_t(engine::Random::Range(0, choices))];
    auto clip = engine::Resources::Load<engine::AudioClip>("Sounds/VoiceOver/Apreciate/HighScore/" + name);
    if (SoundManager::instance && clip) SoundManager::instance->PlayOnce(clip);
}

void GameOver::HighScoreRibbonParticleEffects() {
    const engine::Template* effect = engine::Resources::LoadTemplate("UIElements/GameLocationUnlockOverFlow_Particles");
    if (!effect || !ribbonReference) return;
    engine::SceneObject* o = engine::Instantiate(*effect, ribbonReference.get());
    o->transform().SetLocalPosition({0, 0, -26});
    o->transform().SetLocalScale({1, 1, 1});
    // The new name has to be set before the search below, whose path ends in it. If the path
    // matches nothing, the effect is left in place but not started here.
    o->SetName("GameLocationUnlockOverFlow_Particles02");
    engine::SceneObject* found = engine::SceneObject::Find(
        "GameOver_FX_Canvas/GameOver/HighScoreRibbonParticlesReference/GameLocationUnlockOverFlow_Particles02");
    if (auto* particles = found ? found->GetComponent<engine::ParticleSystem>() : nullptr) particles->Play();
}

void GameOver::MaximumSurvivalTimeCheck() {
    GameManager& gm = *GameManager::instance;
    // Cleared before the comparison, so the count ends even when no record was set. An equal time
    // is no record and stores nothing.
    survivalTimeCountStarted = false;
    if (gm.currentSurvivalTime <= gm.maxSurvivalTimeForPlayerProfile) return;
    gm.maxSurvivalTimeForPlayerProfile = gm.currentSurvivalTime;
    keys::MST.Store(gm.maxSurvivalTimeForPlayerProfile);
}

// Judged on the cash after the first credit, before the second.
void GameOver::PiggyBankCheck() {
    // With 95000 before the race and a first credit of 4000 the sum is 99000 and nothing unlocks,
    // although the second credit brings the player to 103000.
    if (SaturatingAdd(cashBeforeRace, firstCredit) >= 100000) UnlockAchievement(PiggyBank);
}

void GameOver::PedalToMedalCheck() {
    // Only the id is tested; the mode and the outcome of the race are left to the caller.
    if (GameManager::instance->challengeId == 9) UnlockAchievement(PedalToMedal);
}

void GameOver::MrChaseCheck() {
    const GameManager& gm = *GameManager::instance;
    // The count has to pass 9, so the tenth success is the first that unlocks.
    if (gm.userLastSelectedGameMode == GameModeId::Chase && gm.chaseModeSuccessfullCount > 9) UnlockAchievement(MrChase);
}

// Runs after TotalDistanceAnimation02 has added this race to the lifetime distance: 990 before and
// 12 now give 1002 and unlock MilestoneRacer. MrGhost looks at this race alone. Free ride unlocks
// neither, though its distance still counts towards the total.
void GameOver::DistanceAchievementsCheck() {
    const GameManager& gm = *GameManager::instance;
    if (gm.userLastSelectedGameMode == GameModeId::FreeRide) return;
    if (gm.totalDistanceTravelled >= 1000) UnlockAchievement(MilestoneRacer);
    if (gm.userTravelledDistance >= 100) UnlockAchievement(MrGhost);
}

void GameOver::ChallengeMilestoneCheck() {
    GameManager& gm = *GameManager::instance;
    // The counter holds the next id that counts. With 9 stored, id 9 moves it to 18; a later win
    // of 9 no longer matches, and ids between the two change nothing.
    if (gm.challengeId % 9 != 0 || gm.challengeId != gm.challengeIncrementAchievementCompleted) return;
    gm.challengeIncrementAchievementCompleted += 9;
    keys::LCCA.Store(gm.challengeIncrementAchievementCompleted);
}

}  // namespace game
