/*
 * Flies a plane round an endless lap, steered by three flags that Update tests. Update first
 * settles the forward speed, held in acceleration, then lets Climb, ComeDown or both set the
 * vertical speed and pitch, and last makes the one move that applies them. Start must run first,
 * as StartAgain goes back to the position it stores.
 */
#include "game/world/aero_plane_manager.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/lens_flare.h"
#include "game/world/scenery_clock.h"

namespace game {

namespace {
constexpr float kReturnSpeed = 50, kTakeOffSpeed = 35, kLightsHeight = 150;
}

void AeroPlaneManager::Start() {
    if (sound) sound->clip = aeroPlaneClip;
    acceleration = engine::Random::Range(20.0f, 25.0f);
    startTime = engine::Time::time();
    planeInitialPosition = transform().position();
    planeYRotation = transform().localEulerAngles().y;
}

void AeroPlaneManager::SetSound(bool on) {
    // Acts only on a change of state, so repeating a request does not restart the clip.
    if (!sound || sound->isPlaying() == on) return;
    if (on) sound->Play();
    else sound->Stop();
}

void AeroPlaneManager::Update() {
    if (SceneryFrozen()) {
        SetSound(false);
        return;
    }
    SetSound(true);
    const float now = engine::Time::time(), dt = engine::Time::deltaTime();
    if (now < startTime + 10) return;
    if (!canLandThePlane) {
        if (acceleration <= aeroPlaneMaxSpeed) {
            // Growth is proportional to speed, 2/70 per second with the default maximum: from 20
            // it takes about 20 seconds to reach kTakeOffSpeed.
            accelerationFactor = 2 * acceleration / aeroPlaneMaxSpeed;
            acceleration += accelerationFactor * dt;
        } else {
            acceleration = aeroPlaneMaxSpeed;
        }
    }
    if (acceleration >= kTakeOffSpeed && !canTakeOff) {
        canTakeOff = true;
        steerDirection = -1;
    }
    if (canTakeOff) Climb(dt, transform().localPosition().y);
    if (canLandThePlane && transform().localPosition().y >= 0) ComeDown(dt, transform().localPosition().y, now);
    if (planeLanded && now > planeLandedTime + 11) StartAgain(now);

    engine::Vector3 p = transform().localPosition();
    transform().SetLocalPosition(
        {p.x, p.y + liftThePlane * planeLiftingDirection * dt, p.z + acceleration * planeDriveDirection * dt});
    transform().SetLocalEulerAngles({xSteer, planeYRotation, 0});
    if (transform().localPosition().y <= kLightsHeight) {
        SetSound(true);
        UpdateLights(now);
    } else {
        SetSound(false);
    }
}

void AeroPlaneManager::Climb(float dt, float height) {
    if (height <= aeroPlaneTopHeight) {
        // By default the vertical speed grows by 1 each second, so a height of 1000 is reached
        // after about 45 seconds.
        liftThePlane += aeroPlaneHeightFactor * dt;
        if (height > aeroPlaneTopHeight / 2) {
            steerFactor = 2;
            steerDirection = 1;
            if (std::fabs(xSteer) >= 0.1f) xSteer += 2 * dt;
        } else {
            PitchStep(dt);
        }
        return;
    }
    canTakeOff = false;
    // Later frames can still begin above the top height, and without this return each would add
    // another half turn.
    if (canLandThePlane) return;
    canLandThePlane = true;
    planeDriveDirection = -1;
    planeLiftingDirection = -1;
    steerFactor = 1;
    steerDirection = -1;
    liftThePlane = 20;
    planeYRotation += 180;
    acceleration = kReturnSpeed;
}

void AeroPlaneManager::ComeDown(float dt, float height, float now) {
    // The return speed of 50 exceeds kTakeOffSpeed, so Update sets canTakeOff again and Climb runs
    // during the descent too. This step cancels the lift Climb adds, which holds the sink rate
    // near 20.
    if (!planeLanded) liftThePlane += aeroPlaneHeightFactor * planeLiftingDirection * dt;
    if (height <= aeroPlaneTopHeight / 2) PitchStep(dt);
    if (height <= 80) {
        steerFactor = 2;
        steerDirection = -1;
        if (planeLanded) {
            steerDirection = 1;
            xSteer = xSteer > 0 ? 0 : xSteer + 2 * dt;
        } else if (std::fabs(xSteer) >= 0.1f) {
            xSteer -= 2 * dt;
        }
    }
    if (std::fabs(height) <= 0.3f) {
        liftThePlane = 0;
        if (!planeLanded) {
            planeLanded = true;
            planeLandedTime = now;
        }
    }
}

void AeroPlaneManager::StartAgain(float now) {
    acceleration = float(engine::Random::Range(20, 25));
    // The second half turn of the lap restores the first heading. liftThePlane needs no reset, as
    // ComeDown holds it at 0 on the ground.
    planeYRotation += 180;
    xSteer = 0;
    transform().SetPosition(planeInitialPosition);
    canLandThePlane = planeLanded = canTakeOff = false;
    startTime = now;
    steerDirection = -1;
    planeLiftingDirection = 1;
    planeDriveDirection = 1;
}

void AeroPlaneManager::PitchStep(float dt) {
    // Once a step passes the limit, 14.9 by default, this method no longer moves the pitch either
    // way; the direct changes in Climb and ComeDown then bring it back.
    if (std::fabs(xSteer) <= maxXsteer - 0.1f) xSteer += dt * steerFactor * steerDirection;
}

// Each light is dark for the first part of its period and lit for the rest.
void AeroPlaneManager::UpdateLights(float now) {
    struct Blink {
        engine::Ref<engine::LensFlare>& flare;
        bool& lit;
        float period, dark;
    };
    Blink blinks[] = {{tailFlare, tailLightBlink, 0.2f, tailLightBlinkDuration},
                      {leftWingsFlare, leftWingLightBlink, 0.18f, leftWingLightBlinkDuration},
                      {rightWingsFlare, rightWingLightBlink, 0.18f, rightWingLightBlinkDuration}};
    for (Blink& b : blinks) {
        // The tail light, with a period of 0.2 and a dark time of 0.05, is dark at 1.03 seconds
        // and lit at 1.1.
        const bool lit = std::fmod(now, b.period) >= b.dark;
        if (lit == b.lit) continue;
        b.lit = lit;
        if (b.flare) b.flare->SetEnabled(lit);
    }
}

}  // namespace game
