#pragma once
#include <string>

#include "engine/core/component.h"

namespace game {

// Asks the phone's Java side for the network status through the permissions plug-in when its
// scene starts; where the platform has no such plug-in the call is skipped.
class AndroidNetworkConfig : public engine::Component {
public:
    std::string javaClass = "PermissionsClass";
    void Start() override;
};

}  // namespace game
