#include "game/core/player_prefs_handler.h"

#include "engine/core/singleton.h"
#include "engine/prefs/prefs.h"

namespace game {

void PlayerPrefsHandler::Awake() { engine::ClaimSingleton(instance, this); }

void PlayerPrefsHandler::SetUserCoins(int coins) { engine::Prefs::SetInt("userCoins", coins); }
void PlayerPrefsHandler::SetAchievementCompletedCount(int count) { engine::Prefs::SetInt("ACC", count); }
void PlayerPrefsHandler::SetTotalNumberOfRacesInMultiplayerForGameTips(int count) {
    engine::Prefs::SetInt("TotalNumberOfRacesPlayedInMultiplayerTips", count);
}

}  // namespace game
