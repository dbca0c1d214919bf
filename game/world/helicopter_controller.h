#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

// In about one race in ten, a helicopter flies ahead along the road, trailing an invisible
// leader; it climbs over tunnels when the road asks and flies off when its time is up.
class HelicopterController : public engine::Component {
public:
    bool isHelicopter = true;
    float steerSpeed = 1, maxXSteerAngle = 10;
    float copterMinimumFlyingHeight = 25;
    float copterMaxFloat = 0.1f, floatingFactor = 0.15f;
    float copterDistance = 20;
    float frequencyOfXMovement = 0.7f, magnitudeOfXMovement = 0.018f;
    float topSpeedReachingDuration = 10;
    float liftingTheCopterFactor = 10;
    float copterAppearancePercentageLimit = 10, specialEventAppearanceLimit = 10;

    engine::Ref<engine::Transform> objectToFollow;
    engine::Ref<engine::SceneObject> helicopter;
    engine::Ref<engine::Transform> helicopterLocalTransform;
    engine::Ref<engine::AudioSource> sound;
    std::shared_ptr<engine::AudioClip> helicopterClip;
    float randomAppearanceDistance = 0;

    float copterAppearencePercentage = 0, specialEvent = 0;
    float copterTimeOutInTheSession = 0, eventStartTime = 0;
    float copterMinimumSpeed = 0, copterMaximumSpeed = 0, copterCurrentSpeed = 0, copterAccelerationFactor = 0;
    float copterXPosition = 0;
    float liftTheCopter = 0;
    bool canLiftTheCopter = false, sessionTimedOut = false;
    float timedOutTime = 0;
    float pitch = 0, roll = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Flying height of a location before the special-event rule.
    static float FlyingHeight(int location);

private:
    void Leave();
    void UpdatePitch(float dt);
    bool gone_ = false;
};

}  // namespace game

namespace game {
// The helicopter and the leader it trails.
void BuildHelicopter();
}  // namespace game
