/*
 * Flies a helicopter by moving a leader point and placing the helicopter a fixed distance behind
 * it. Awake makes the rolls that Start judges: either Leave removes both objects, or the leader
 * goes to its starting point. Update then works out speed, lift and sway, moves the leader, places
 * the helicopter from it and publishes the result in helicopterPosition on GameManager. A time-out
 * starts a final climb that ends in Leave.
 */
#include "game/world/helicopter_controller.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/scene_object.h"
#include "game/world/scenery_clock.h"

namespace game {

float HelicopterController::FlyingHeight(int location) {
    if (location == Green) return 30;
    if (location == City) return 120;
    return 42;
}

void HelicopterController::Awake() {
    copterAppearencePercentage = engine::Random::Range(0.0f, 100.0f);
    specialEvent = engine::Random::Range(0.0f, 4.0f);
}

void HelicopterController::Leave() {
    // Keeps Update away from both objects once their destruction has been asked for.
    gone_ = true;
    if (objectToFollow) engine::SceneObject::Destroy(&objectToFollow->gameObject());
    if (helicopter) engine::SceneObject::Destroy(helicopter.get());
}

void HelicopterController::Start() {
    GameManager* gm = GameManager::instance.get();
    const int location = gm ? gm->userLastSelectedLocation : Green;
    copterTimeOutInTheSession = engine::Random::Range(50.0f, 55.0f);
    eventStartTime = engine::Time::time();
    if (sound) sound->clip = helicopterClip;
    copterMinimumFlyingHeight = FlyingHeight(location);
    if (copterAppearencePercentage > copterAppearancePercentageLimit) {
        Leave();
        return;
    }
    copterMinimumSpeed = 8.33f;
    copterMaximumSpeed = engine::Random::Range(40.0f, 50.0f);
    // A special event puts the copter at x 0 and replaces the height from FlyingHeight.
    if (specialEvent <= specialEventAppearanceLimit) {
        copterXPosition = 0;
        copterMinimumFlyingHeight = isHelicopter && location == Snow ? 22.0f : 20.0f;
    } else {
        copterXPosition = engine::Random::Range(-22.5f, 22.5f);
    }
    copterCurrentSpeed = copterMinimumSpeed;
    // With a top speed of 45 this gives about 3.67 per second, so full speed comes after the
    // default 10 seconds.
    copterAccelerationFactor = (copterMaximumSpeed - copterMinimumSpeed) / topSpeedReachingDuration;
    if (objectToFollow) objectToFollow->SetPosition({copterXPosition, copterMinimumFlyingHeight, randomAppearanceDistance});
}

void HelicopterController::Update() {
    if (gone_ || !objectToFollow || !helicopter) return;
    if (SceneryFrozen()) {
        if (sound && sound->isPlaying()) sound->Stop();
        return;
    }
    GameManager& gm = *GameManager::instance;
    const float now = engine::Time::time(), dt = engine::Time::deltaTime();
    engine::Transform& copter = helicopter->transform();
    if (copterMaximumSpeed > copterCurrentSpeed) copterCurrentSpeed += copterAccelerationFactor * dt;
    // This is already the rise for one frame, so it is added to the leader below without another
    // dt.
    if (gm.canLiftTheHelicopter || canLiftTheCopter) liftTheCopter = liftingTheCopterFactor * dt;
    engine::Vector3 leader = objectToFollow->position();
    // A lift requested through GameManager ends at height 200, where the leader is set back to 9;
    // after the time-out the climb goes on unbroken.
    if (leader.y >= 200 && !sessionTimedOut) {
        gm.canLiftTheHelicopter = false;
        leader.y = 9;
        liftTheCopter = 0;
    }
    const float s = magnitudeOfXMovement * std::sin(now * frequencyOfXMovement);
    const engine::Vector3 right = copter.right();
    leader += {s * right.x, liftTheCopter + s * right.y, copterCurrentSpeed * dt + s * right.z};
    objectToFollow->SetPosition(leader);
    if (now - eventStartTime > copterTimeOutInTheSession && !canLiftTheCopter) {
        canLiftTheCopter = sessionTimedOut = true;
        timedOutTime = now;
    }
    // Ten seconds at the default lift of 10 per second take it about 100 higher before it goes.
    if (sessionTimedOut && now > timedOutTime + 10) {
        Leave();
        return;
    }
    UpdatePitch(dt);
    // The shake, at most 0.015 each way by default, moves the body alone, so it does not build up
    // in the flight path.
    if (helicopterLocalTransform)
        helicopterLocalTransform->SetLocalPosition({engine::Random::Range(-copterMaxFloat, copterMaxFloat) * floatingFactor,
                                                    engine::Random::Range(-copterMaxFloat, copterMaxFloat) * floatingFactor, 0});
    roll += s;
    copter.SetPosition(leader - engine::Vector3(0, 0, copterDistance));
    copter.SetEulerAngles({pitch, copter.eulerAngles().y, roll});
    gm.helicopterPosition = copter.position();
}

// Nose down while speeding up, level at full speed, and up again while climbing away.
void HelicopterController::UpdatePitch(float dt) {
    if (copterCurrentSpeed >= copterMaximumSpeed) {
        pitch = pitch > 0.1f ? pitch - steerSpeed * dt : 0;
    } else if (!canLiftTheCopter) {
        if (pitch <= maxXSteerAngle) pitch += steerSpeed * dt;
        if (pitch > maxXSteerAngle) pitch = maxXSteerAngle;
    }
    // Comes last so that a lift requested through GameManager overrides the branches above and
    // levels the pitch at once.
    if (liftTheCopter > 0) pitch = canLiftTheCopter ? pitch - steerSpeed * dt : 0;
}

}  // namespace game
