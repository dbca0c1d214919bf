#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class NetworkClient;

// Who a player's network object belongs to: the player id, whether it is this client's own
// and the socket that speaks for it.
class NetworkIdentity : public engine::Component {
public:
    std::string id;
    bool isControlling = false;
    engine::Ref<NetworkClient> socket;

    void SetControllerID(const std::string& playerId);
};

}  // namespace game
