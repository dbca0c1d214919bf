#include "game/online/network_client.h"

#include "engine/core/singleton.h"

namespace game {

void NetworkClient::Awake() { engine::ClaimSingleton(instance, this); }

}  // namespace game
