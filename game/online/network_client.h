#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
class Text;
}

namespace game {

// The online component. For now it holds what the rest of the game uses of it: the toast
// text, the blocker overlay and its text lines.
class NetworkClient : public engine::Component {
public:
    static inline engine::Ref<NetworkClient> instance;
    std::string ToastMessage_String;

    engine::Ref<engine::SceneObject> blocker;
    engine::Ref<engine::Text> blocker_StatusText;
    engine::Ref<engine::Text> blocker_GameTips_Text;

    // The room's traffic layout from the server ("td" of "spawn" and "UpdateTrafficOrder").
    int totalTrafficVehicles = 0;
    float densitySpacing = 0;
    std::vector<int> trafficVehicleOrder, trafficVehicleLaneNumber;
    std::vector<float> trafficLaneMaxAccel, trafficVehicleMaxSpeedReachingDuration;

    void Awake() override;
};

}  // namespace game
