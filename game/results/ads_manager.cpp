#include "game/results/ads_manager.h"

#include "engine/core/singleton.h"

namespace game {

void AdsManager::Awake() { engine::ClaimSingleton(instance, this); }

}  // namespace game
