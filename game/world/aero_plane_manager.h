#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class AudioClip;
class AudioSource;
class LensFlare;
}  // namespace engine

namespace game {

// An aeroplane that rolls for a while, takes off, climbs to its top height, turns, comes down
// at a steady rate, lands, and starts again from where it began.
class AeroPlaneManager : public engine::Component {
public:
    float aeroPlaneMaxSpeed = 70;
    float aeroPlaneTopHeight = 1000;
    float aeroPlaneHeightFactor = 1;
    float maxXsteer = 15;
    float steerFactor = 1, steerDirection = 2;
    float planeDriveDirection = 1, planeLiftingDirection = 1;
    float tailLightBlinkDuration = 0.05f, leftWingLightBlinkDuration = 0.07f, rightWingLightBlinkDuration = 0.04f;

    engine::Ref<engine::LensFlare> tailFlare, leftWingsFlare, rightWingsFlare;
    engine::Ref<engine::AudioSource> sound;
    std::shared_ptr<engine::AudioClip> aeroPlaneClip;

    float acceleration = 0, accelerationFactor = 0;
    float startTime = 0;
    engine::Vector3 planeInitialPosition;
    bool canTakeOff = false, canLandThePlane = false, planeLanded = false;
    float planeLandedTime = 0;
    float liftThePlane = 0, xSteer = 0, planeYRotation = 0;
    bool tailLightBlink = true, leftWingLightBlink = true, rightWingLightBlink = true;

    void Start() override;
    void Update() override;

private:
    void Climb(float dt, float height);
    void ComeDown(float dt, float height, float now);
    void StartAgain(float now);
    void PitchStep(float dt);
    void UpdateLights(float now);
    void SetSound(bool on);
};

}  // namespace game

namespace game {
// The aeroplane beside the road of `location`'s race, with its flares and sound.
void BuildAeroPlane(int location);
}  // namespace game
