// The challenge progress after a won challenge race: the Current challenge becomes Completed
// and opens the next one; a win of any other challenge is a replay and changes nothing.
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"
#include "game/core/stored_lists.h"
#include "game/results/game_over.h"

namespace game {

namespace {

constexpr int kOverAchiever = 31;

// "OverAchiever": the last challenge is Completed; it also counts a completed challenge set.
void OverAchieverCheck(GameManager& gm) {
    if (gm.careerStatusLocked[kChallengeCount - 1] != int(PinStatus::Completed)) return;
    if (gm.achievementLockStatusArray[kOverAchiever] != 0) return;
    gm.achievementLockStatusArray[kOverAchiever] = 1;
    keys::ALS.Store(std::string_view(JoinIntList(gm.achievementLockStatusArray)));
    gm.achievementsForCashList.push_back(kOverAchiever);
    keys::ACFC.Store(std::string_view(JoinIntList(gm.achievementsForCashList)));
    gm.TotalAchivementCompleted();
    ++gm.challengesCompleted;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetCompletedChallenges(gm.challengesCompleted);
}

}  // namespace

void GameOver::ChallengeCompletedUpdate() {
    GameManager& gm = *GameManager::instance;
    const int id = gm.challengeId;
    const bool current = id >= 0 && id < kChallengeCount && gm.careerStatusLocked[size_t(id)] == int(PinStatus::Current);
    missionSuccesfullyCompletedFirstTime = current;
    completedMissionReplay = !current;
    if (!current) return;
    gm.careerStatusLocked[size_t(id)] = int(PinStatus::Completed);
    if (id != kChallengeCount - 1) {
        gm.careerStatusLocked[size_t(id) + 1] = int(PinStatus::Current);
        ++gm.challengeModeLastUnlockedLevel;
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetChallengeIDstatus(gm.challengeModeLastUnlockedLevel);
    }
    keys::CMULI.Store(std::string_view(JoinIntList(gm.careerStatusLocked)));
    OverAchieverCheck(gm);
}

}  // namespace game
