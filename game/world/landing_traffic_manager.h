#pragma once
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"

namespace engine { class Transform; }

namespace game {

// Six cars that drive past the landing screen and the garage on a four-lane road, are sent
// back when far away, wait, and drive past again.
class LandingTrafficManager : public engine::Component {
public:
    int totalTrafficVehicles = 6;
    float spwaningZPosition = 1000;
    float repositionZPositionBuffer = 1000;
    float repositionAt = -900;
    float VEHICLE_SCALE = 0.85f;
    float trafficVehicleHeight = 0.275f;
    std::array<float, 4> laneXValue = {-5, -1.75f, 1.75f, 5};
    float trafficDensity = 30;
    float densitySpacing = 70;
    float topSpeedReachingDuration = 5;
    float trafficVehicleWaitingTime = 10;
    std::vector<engine::Template> trafficVehicles;
    engine::Ref<engine::Transform> multiplayerLobby_Transform;
    bool oneWay = false;

    std::vector<engine::Ref<engine::Transform>> dynamicVehicle;
    std::vector<float> drivingDirectionMultiplier, acceleration, accelerationFactor, maxAcceleration;
    std::vector<int> laneNumber;
    std::vector<bool> canMoveTheVehicle;
    std::vector<float> trafficVehicleRepositionedTime;
    std::array<float, 4> lastCreatedZPosition = {};
    std::array<float, 4> maxAccelerationForParticularLane = {};
    int randomLaneIndex = 0;

    void Start() override;
    void Update() override;

private:
    void CreateCar(int i, bool inRoom);
    void DriveCar(int i, bool garage, float dt, float now);
};

}  // namespace game

namespace game {
// The backdrop road of the landing screen and the garage with its looping cars.
// The road and its cars laid out from `at`, turned by `yaw` degrees (the garage keeps it behind
// the shown car).
void BuildLandingTraffic(engine::Vector3 at = {}, float yaw = 0);
}  // namespace game
