#include "game/online/remote_config.h"

#include "engine/core/singleton.h"

namespace game {

void RemoteConfig::Awake() { engine::ClaimSingleton(instance, this); }

}  // namespace game
