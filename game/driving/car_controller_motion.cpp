// The car's motion step: gears, the move itself, yaw and body sway, the fences, the snow
// drift and the wheels.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_controller.h"

namespace game {

namespace {

constexpr float kGearShiftSoundSeconds = 0.3f;
constexpr float kStabilitySpeed = 22.2f;  // m/s from which the car shows its full sway
// Share of the speed lost per second at full steering.
constexpr float kTurnFriction = 0.05f;
constexpr float kSnowSlide = 25;
constexpr float kSnowDriftLimitX = 5.9f;

// Maps an angle to the range above -180 up to 180, so 350 becomes -10. Without this, easing a body
// tilt of -10 back to level would take the long way round through 350 degrees.
float Signed180(float degrees) {
    degrees = engine::Mathf::Repeat(degrees, 360);
    return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

// Gears and turn friction come first because they settle the speed that this frame's move uses.
// The state is published to GameManager at the end, once all the changes are made.
void CarController::ProcessInputs() {
    GameManager& gm = *GameManager::instance;
    const float dt = engine::Time::deltaTime();
    GearChanging();
    AccelerationFrictionDueToTurn();
    // This is the distance covered in this frame, not a rate.
    speed = acceleration * dt;
    reachSpeedPercentage = acceleration / maxSpeed;
    // Rises evenly to full effect: at 11.1 m/s it is 0.5, and it stays at 1 from 22.2 up. It
    // scales yaw, pitch and roll, so a slow car barely leans.
    gm.speedStability = std::min(acceleration / kStabilitySpeed, 1.0f);
    // Faster cars and better handling turn more sharply. With a minimum of 4, a difference of 6,
    // handling 0.5 and half the top speed the result is 4 + 0.5 * 0.5 * 6 = 5.5 sideways units per
    // second at full steering.
    steeringMultipler = minimumSteering + reachSpeedPercentage * handlingPercentage * steeringMultiplerDifference;
    steering = steerRawInput * dt * steeringMultipler;
    transform().Translate({steering, 0, speed});
    ProcessCarRotationY_v2();
    ProcessCarBodyForwardFloat();
    ProcessCarBodySwing();
    // Must be read after the yaw step, because the snow drift inside it shifts the car sideways
    // and can lower its speed.
    const engine::Vector3 position = transform().position();
    gm.userCarXPosition = position.x;
    gm.steerRawInput = steerRawInput;
    gm.steerMultiplier = steeringMultipler;
    gm.userCarPosition = position;
    if (engine::Transform* front = gm.userCarFrontLimitTransform.get()) gm.userCarFrontLimitPosition = front->position();
    gm.userCarAcceleration = acceleration;
}

// Splits the speed range into maxGear equal bands and moves at most one gear per call, since both
// tests use the gear from the start. With maxGear 5, gear 1 covers 0.2 to 0.4 of the top speed, so
// 0.45 shifts up to 2. expectedSpeedArray needs an entry for index maxGear as well, which is
// reached above the top speed.
void CarController::GearChanging() {
    GameManager& gm = *GameManager::instance;
    const float now = engine::Time::time();
    const int g = currentGear;
    const float r = std::fabs(acceleration / maxSpeed);
    // Turns the shift sound and spark off again once they have had their time; a new shift
    // restarts the clock.
    if (now - timeCachedGearShift > kGearShiftSoundSeconds) {
        if (gearShiftSound && selectedCarIndex != 14) gearShiftSound->SetEnabled(false);
        PlayGearShiftSpark(false);
    }
    if (r < float(g) / float(maxGear) && g > 0) {
        --currentGear;
        maxSpeedForRespectiveGear = expectedSpeedArray[size_t(currentGear)];
        // The next throttle frame derives the speed from the RPM, so an RPM left over from the old
        // gear would carry over into the speed.
        currentRPM = RpmFromSpeed(acceleration);
        gm.currentCarGear = currentGear + 1;
    }
    if (r > float(g + 1) / float(maxGear) && g < maxGear) {
        ++currentGear;
        gm.currentCarGear = currentGear + 1;
        timeCachedGearShift = now;
        maxSpeedForRespectiveGear = expectedSpeedArray[size_t(currentGear)];
        currentRPM = RpmFromSpeed(acceleration);
        if (acceleration >= minSpeed) {
            if (gearShiftSound && selectedCarIndex != 14) gearShiftSound->SetEnabled(true);
            PlayGearShiftSpark(true);
        }
    }
    gm.maxSpeedForRespectiveGear = expectedSpeedArray[size_t(currentGear)];
}

// Steering costs speed in proportion to both. At speed 40 and full steering a 0.02 s frame takes
// 0.04. Inputs up to 0.1 are free.
void CarController::AccelerationFrictionDueToTurn() {
    if (std::fabs(steerRawInput) <= 0.1f) return;
    acceleration -= engine::Time::deltaTime() * std::fabs(steerRawInput) * kTurnFriction * acceleration;
    currentRPM = RpmFromSpeed(acceleration);
}

// The yaw is set outright from the current steering, not added up, so the car straightens as the
// input returns to 0. On snow SnowDriftImpact also moves the car and changes its speed, so call
// this once per frame.
void CarController::ProcessCarRotationY_v2() {
    const float yaw = MAX_CAR_ROTATION * steerRawInput * GameManager::instance->speedStability + SnowDriftImpact();
    transform().SetEulerAngles({0, yaw, 0});
}

// Tips the body with throttle and brake by easing its pitch towards a target that depends on
// speed.
void CarController::ProcessCarBodyForwardFloat() {
    if (!carBodyTransform) return;
    const GameManager& gm = *GameManager::instance;
    engine::Vector3 e = carBodyTransform->localEulerAngles();
    const float p = Signed180(e.x);
    float a = 0;
    if (accel > 0) {
        // Pulls hardest low in the gear: with a gear limit of 40, speed 30 gives 0.25 + 0.5 =
        // 0.75, and 40 gives 0.5.
        a = (maxSpeedForRespectiveGear - acceleration) / maxSpeedForRespectiveGear + 0.5f;
        if (a < 0 && acceleration <= minSpeed) a = 0;
    } else if (accel < 0 && acceleration > minSpeed) {
        a = -0.5f;
    }
    // Closes a share of the gap per frame, so the body settles smoothly instead of snapping to its
    // target.
    e.x = p + FLOAT_SPEED * engine::Time::deltaTime() * (a * gm.speedStability * MAX_CAR_FLOAT - p);
    e.z = Signed180(e.z);
    carBodyTransform->SetLocalEulerAngles(e);
}

// Rolls the body with the steering in the same easing way. The angles are read afresh, so the
// pitch just set is kept.
void CarController::ProcessCarBodySwing() {
    if (!carBodyTransform) return;
    const GameManager& gm = *GameManager::instance;
    engine::Vector3 e = carBodyTransform->localEulerAngles();
    const float q = Signed180(e.z);
    e.z = q + SWING_SPEED * engine::Time::deltaTime() * (steerRawInput * gm.speedStability * gm.carMaxSwing - q);
    carBodyTransform->SetLocalEulerAngles(e);
}

// Compares the car's sides, not its centre, with the fences. Contact holds the car at the fence,
// and the metal sound and speed cut happen once per touch, until the car is clear again.
void CarController::CheckForFenceCollision() {
    GameManager& gm = *GameManager::instance;
    const float x = transform().position().x;
    if (x - carHalfWidth < leftFenceX) {
        TouchFence(true);
    } else if (x + carHalfWidth > rightFenceX) {
        TouchFence(false);
    } else {
        const bool cleanDrive = gm.userLastSelectedGameMode == GameModeId::Challenge &&
                                gm.typeOfChallenge == ChallengeTypes::CleanDrive;
        // In a Clean Drive challenge the touch stays recorded after the car leaves the fence.
        if (!cleanDrive) dashingInTheFence = false;
        reducedTheSpeedWhileDashingInTheFence = false;
        if (!gm.carCollision && canPlayElectricFenceSound) {
            if (SoundManager* sound = SoundManager::instance.get()) sound->StopElectricSound();
            canPlayElectricFenceSound = false;
        }
    }
    if (dashingInTheFence && !reducedTheSpeedWhileDashingInTheFence) {
        acceleration -= minSpeed * engine::Time::deltaTime();
        reducedTheSpeedWhileDashingInTheFence = true;
        if (!gm.challengeCompleted)
            if (SoundManager* sound = SoundManager::instance.get()) sound->PlayFenceMetalSound(metalSound);
    }
}

// Puts the car's side exactly on the fence and straightens it: with the left fence at -6 and a
// half width of 1 the centre goes to -5. Clearing the steering makes the damping start again from
// the centre.
void CarController::TouchFence(bool left) {
    GameManager& gm = *GameManager::instance;
    steerRawInput = 0;
    engine::Vector3 p = transform().position();
    p.x = left ? leftFenceX + carHalfWidth : rightFenceX - carHalfWidth;
    transform().SetPosition(p);
    transform().SetRotation(engine::Quaternion::Identity());
    dashingInTheFence = true;
    MakeCarBodyVibration();
    if (fenceSpark) {
        // Refreshes the collider fields that the spark position below is built from. Half the
        // collider's width to either side is the edge that scrapes.
        CheckForCarColliderIsNaN();
        const float side = left ? -0.5f : 0.5f;
        fenceSpark->transform().SetPosition({carColliderCenterX + side * carColliderSizeX, fenceHeight, carColliderCenterZ});
        fenceSpark->transform().SetEulerAngles({0, left ? 180.0f : 165.0f, 0});
        fenceSpark->Play();
    }
    // This flag is true from the first contact until the car comes clear, so the electric sound is
    // started once per contact and not per frame.
    if (!canPlayElectricFenceSound) {
        if (!gm.isGamePaused && !gm.gameOver)
            if (SoundManager* sound = SoundManager::instance.get())
                sound->PlayElectricSoundWhileDashingInTheFence(electricSound);
        canPlayElectricFenceSound = true;
    }
}

// Keeps the drift angle in snowDriftFactor and returns it as extra yaw. Steering builds it up,
// throttle above the starting speed changes it further, and easing off lets it fade. Outside Snow
// it returns the stored value and changes nothing.
float CarController::SnowDriftImpact() {
    GameManager& gm = *GameManager::instance;
    if (gm.userLastSelectedLocation != LocationId::Snow) return snowDriftFactor;
    const float dt = engine::Time::deltaTime();
    engine::Vector3 p = transform().position();
    bool slide = false;
    if (accel > 0.5f && float(gm.userCarSpeed) > driftStartingSpeed) {
        // Stance and handling resist the slide. With 0.1 and 0.2 the bracket is 5 - 3 = 2, so at
        // half the top speed a 0.02 s frame adds 0.02. If the two sum to more than 0.5 the sign
        // turns and the drift works against the last steering direction.
        float term = dt * reachSpeedPercentage * (5 - (10 * carStanceValueFactor + 10 * handlingPercentage));
        if (lastSteerDirection == SteerDirection::Left) term = -term;
        snowDriftFactor += term;
        acceleration -= dt * driftAccelerationImpact * std::fabs(snowDriftFactor / maxDriftAngle);
        currentRPM = RpmFromSpeed(acceleration);
        slide = true;
    } else if (accel <= 0.5f) {
        // Fades by 7.5 per second and snaps to 0 once it is within 0.1.
        snowDriftFactor = std::fabs(snowDriftFactor) > 0.1f
                              ? engine::Mathf::MoveTowards(snowDriftFactor, 0, 7.5f * dt)
                              : 0.0f;
        slide = true;
    }
    // At 0.8 of the top speed and half the maximum drift, a 0.02 s frame slides the car 0.02 * 0.8
    // * 0.5 * 25 = 0.2 sideways.
    if (slide) p.x += dt * reachSpeedPercentage * (snowDriftFactor / maxDriftAngle) * kSnowSlide;
    if (steerRawInput > 0.5f) {
        snowDriftFactor += 12 * dt;
        // Remembered for later frames, where it gives the throttle drift its side after the
        // steering is released.
        lastSteerDirection = SteerDirection::Right;
    } else if (steerRawInput < -0.5f) {
        snowDriftFactor -= 12 * dt;
        lastSteerDirection = SteerDirection::Left;
    }
    if (std::fabs(p.x) > kSnowDriftLimitX) snowDriftFactor = 0;
    transform().SetPosition(p);
    // Still the yaw from before this call, because the new one is set only after the return.
    carDegree = transform().eulerAngles().y;
    carHypotenuse = carAdjustant * std::cos(carDegree * DEG_TO_RAD);
    carOpposite = std::sin(carDegree * DEG_TO_RAD) * carHypotenuse;
    // One limit serves both sides, which relies on the fences lying evenly about x = 0. A hit ends
    // the drift and halves the speed.
    if (std::fabs(p.x + 2 * carOpposite) > rightFenceX) {
        dashingInTheFence = true;
        snowDriftFactor = 0;
        acceleration *= 0.5f;
        currentRPM = RpmFromSpeed(acceleration);
    }
    snowDriftFactor = engine::Mathf::Clamp(snowDriftFactor, -maxDriftAngle, maxDriftAngle);
    return snowDriftFactor;
}

void CarController::CheckAndApplySteeringAngle() {
    const GameManager& gm = *GameManager::instance;
    wheelSteeringAngle = WHEEL_STEERING_MAX_ANGLE * steerRawInput;
    // When the car slides on snow with steering and throttle released, the front wheels turn 2
    // degrees against the drift.
    if (gm.userLastSelectedLocation == LocationId::Snow && std::fabs(steerRawInput) < 0.1f && accel < 0.1f &&
        std::fabs(snowDriftFactor) > 1)
        wheelSteeringAngle = snowDriftFactor > 0 ? -2.0f : 2.0f;
}

void CarController::UpdateWheels() {
    const GameManager& gm = *GameManager::instance;
    CheckAndApplySteeringAngle();
    // Odd wheels spin with the opposite sign from even ones.
    for (size_t i = 0; i < 4; ++i)
        if (wheelModels[i]) wheelModels[i]->SetLocalEulerAngles({i % 2 == 0 ? wheelRotationAngle : -wheelRotationAngle, 0, 0});
    // selectedCarIndex must be a valid index here. Only the first two poses below include the
    // steering angle.
    const float s = gm.carStanceSliderValue[size_t(selectedCarIndex)];
    const float steer = wheelSteeringAngle * steeringBooster;
    const engine::Vector3 poses[4] = {{0, steer, -s},
                                      {200, rightSideWheelDefaultYrotation + steer, s},
                                      {0, 0, -s},
                                      {0, rightSideWheelDefaultYrotation, -s}};
    for (size_t i = 0; i < 4; ++i)
        if (wheelHolders[i]) wheelHolders[i]->SetLocalEulerAngles(poses[i]);
    // Kept within one turn so that the angle keeps its precision on long runs.
    wheelRotationAngle = engine::Mathf::Repeat(wheelRotationAngle + acceleration * 45 * engine::Time::deltaTime(), 360);
}

// Brake shake that grows with speed: at 50 it reaches 0.8 of MAX_VIBRATION. The height is taken
// from the rest position, so repeated calls do not add up.
void CarController::MakeCarBodyWobble() {
    const float k = acceleration * 0.016f;
    carBodyTransformLocalPosition.x = k * engine::Random::Range(-MAX_VIBRATION, MAX_VIBRATION);
    carBodyTransformLocalPosition.y = carBodyInitPosition.y + k * engine::Random::Range(-MAX_VIBRATION, MAX_VIBRATION);
}

// Fence shake at full strength whatever the speed. It replaces any brake wobble already set in
// this frame.
void CarController::MakeCarBodyVibration() {
    carBodyTransformLocalPosition.x = engine::Random::Range(-MAX_VIBRATION, MAX_VIBRATION);
    carBodyTransformLocalPosition.y = carBodyInitPosition.y + engine::Random::Range(-MAX_VIBRATION, MAX_VIBRATION);
}

// Lifts the body as it rolls to either side: 350 degrees folds to 10, and a roll of half
// MAX_CAR_SWING gives half the maximum increase. It applies the position prepared by the shake
// methods, so it has to run after them.
void CarController::CarBodySwingHeightControl() {
    if (!carBodyTransform) return;
    float r = engine::Mathf::Repeat(carBodyTransform->localEulerAngles().z, 360);
    if (r > 180) r = 360 - r;
    engine::Vector3 target = carBodyTransformLocalPosition;
    target.y += carBodySwingHeightMaximumIncrease * r / MAX_CAR_SWING;
    carBodyTransform->SetLocalPosition(target);
}

// Copies the collider's bounds with NaN replaced by 0, so that a NaN cannot reach the spark's
// position. Without a collider the earlier values stay.
void CarController::CheckForCarColliderIsNaN() {
    if (!carCollider) return;
    const engine::Bounds b = carCollider->bounds();
    auto finite = [](float v) { return std::isnan(v) ? 0.0f : v; };
    carColliderCenterX = finite(b.center.x);
    carColliderCenterZ = finite(b.center.z);
    carColliderSizeX = finite(b.size.x);
    carColliderSizeZ = finite(b.size.z);
}

}  // namespace game
