/*
 * Unlocks achievements and works out reward figures for the results. An unlock updates the lists
 * in memory and stores them as joined text, and its early return keeps an id from being queued for
 * cash twice.
 */
#include "game/results/achievement_unlock.h"

#include <algorithm>

#include "engine/locale/localization.h"
#include "engine/prefs/prefs.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/stored_lists.h"

namespace game {

void UnlockAchievement(int id) {
    GameManager& gm = *GameManager::instance;
    if (id < 0 || id >= int(gm.achievementLockStatusArray.size()) || gm.achievementLockStatusArray[size_t(id)] != 0)
        return;
    // Unlocked and waiting for its cash in one commit: never unlocked without it.
    engine::PrefsGroup group;
    gm.achievementLockStatusArray[size_t(id)] = 1;
    keys::ALS.Store(std::string_view(JoinIntList(gm.achievementLockStatusArray)));
    gm.achievementsForCashList.push_back(id);
    keys::ACFC.Store(std::string_view(JoinIntList(gm.achievementsForCashList)));
    gm.TotalAchivementCompleted();
}

int ChaseWinAddition(const GameManager& gm, int levelWon) {
    constexpr int kChaseRewardCap = 25000;
    // Earnings of 3000 at level 5 give 15000; 6000 at level 5 would be 30000 and is cut to 25000.
    return std::min(gm.chaseModeEarnings * levelWon, kChaseRewardCap);
}

std::string GroupedCash(int cash) { return engine::Localization::Get().Grouped(cash); }

}  // namespace game
