/*
 * Ownership is decided once, when the id is set, against clientID then.
 */
#include "game/online/network_identity.h"

#include "game/online/network_client.h"

namespace game {

void NetworkIdentity::SetControllerID(const std::string& playerId) {
    id = playerId;
    isControlling = id == NetworkClient::clientID;
}

}  // namespace game
