// The car's input step: throttle and steering per control scheme, the forward speed, the
// booster of car 14, the horn and the engine sound.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/engine_sound_synth.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "game/core/game_manager.h"
#include "game/driving/car_controller.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {

constexpr float kThrottleDelay = 3;  // seconds after the start before the throttle works
constexpr int kBoosterCar = 14;

}  // namespace

// Splits touch control from keyboard and axis control; any platform other than these two takes the
// second path.
bool CarController::IsPhone() const {
    const GameManager::Platform p = GameManager::instance->platform;
    return p == GameManager::Platform::Android || p == GameManager::Platform::iOS;
}

// The order matters: the body returns to its rest position first, so that shake from the last
// frame does not linger, and ForwardSpeed may then add new wobble. The camera tilt is taken before
// a collision zeroes the steering, so the camera still gets the player's input.
void CarController::GetInputs() {
    GameManager& gm = *GameManager::instance;
    carBodyTransformLocalPosition = carBodyInitPosition;
    ThrottleInput(gm);
    SteeringInput(gm);
    gm.cameraTilt = steerRawInput;
    gm.accel = accel;
    if (gm.carCollision) steerRawInput = 0;
    ForwardSpeed(gm);
}

// On a phone the brake beats the throttle and works during the start delay as well. Elsewhere
// accel is left untouched until the delay is over.
void CarController::ThrottleInput(GameManager& gm) {
    const bool throttleReady = engine::Time::time() - gameStarted > kThrottleDelay;
    const bool automatic = gm.autoAcceleration == AccelerationMode::Automatic;
    if (IsPhone()) {
        if (gm.brakeButtonPressed)
            accel = -1;
        else if (throttleReady)
            accel = automatic || gm.accelerationButtonPressed ? 1.0f : 0.0f;
        return;
    }
    if (!throttleReady) return;
    const float vertical = engine::Input::Get().GetAxis("Vertical");
    // Automatic mode turns the axis into full throttle or full brake: 0 gives 1 and -0.2 gives -1.
    // Manual mode passes -0.2 through unchanged.
    accel = automatic ? (vertical < 0 ? -1.0f : 1.0f) : vertical;
}

// Most schemes set a target in expectedSteerRawInput and let the damping bring steerRawInput
// towards it. steerVelocity carries the damping's state from frame to frame, so nothing else
// should reset it casually.
void CarController::SteeringInput(GameManager& gm) {
    const float dt = engine::Time::deltaTime();
    auto smooth = [&] {
        steerRawInput = engine::Mathf::SmoothDamp(steerRawInput, expectedSteerRawInput, steerVelocity, steerSmoothTime,
                                                  maxSteerSpeed, dt);
    };
    if (!IsPhone()) {
        switch (gm.mobilePlayUserControl) {
            case ControlMode::Buttons:
                expectedSteerRawInput = gm.leftButtonPressed ? (gm.rightButtonPressed ? 1.0f : -1.0f)
                                                             : (gm.rightButtonPressed ? 1.0f : 0.0f);
                break;
            case ControlMode::SteeringWheel: expectedSteerRawInput = gm.steeringAngle; break;
            case ControlMode::Tilt: expectedSteerRawInput = engine::Input::Get().GetAxis("Horizontal"); break;
            default: break;
        }
        smooth();
        return;
    }
    switch (gm.mobilePlayUserControl) {
        case ControlMode::Tilt:
            // First person and top-down read the tilt even before the start, third person only
            // once the race runs. Otherwise the last target stays in force.
            if (gm.cameraType == CameraTypeId::FirstPerson || gm.cameraType == CameraTypeId::TopDown ||
                (gm.cameraType == CameraTypeId::ThirdPerson && gm.gameStarted)) {
                DeviceAccelerometerX();
                expectedSteerRawInput = engine::Mathf::Clamp(deviceAccelerometerMultipler * accelCurrent, -1.0f, 1.0f);
            }
            smooth();
            break;
        case ControlMode::Buttons: {
            // Both buttons together cancel out, the same as none.
            const float a = gm.leftButtonPressed == gm.rightButtonPressed ? 0.0f : (gm.leftButtonPressed ? -1.0f : 1.0f);
            // Closes a share of the gap per frame: at 0.02 s a fifth, so a press moves the target
            // from 0 to 0.2 and then 0.36. The clamp makes frames longer than 0.1 s land on the
            // target instead of overshooting. The damping then smooths this once more.
            expectedSteerRawInput += (a - expectedSteerRawInput) * engine::Mathf::Clamp01(10 * dt);
            smooth();
            break;
        }
        // The wheel's angle is used directly, without damping; only the clamp below applies.
        case ControlMode::SteeringWheel: steerRawInput = gm.steeringAngle; break;
        default: break;
    }
    steerRawInput = engine::Mathf::Clamp(steerRawInput, -1.0f, 1.0f);
}

// Dividing by the length leaves only the direction, so a stronger shake does not steer harder. A
// reading of (0.3, 0, -0.4) has length 0.5 and gives x = 0.6; a calibration of 0.1 leaves 0.5. The
// length test avoids dividing by zero.
float CarController::TiltX() {
    const engine::Vector3 a = engine::Input::Get().acceleration();
    const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    const float x = length > 1e-5f ? a.x / length : 0.0f;
    return x - GameManager::instance->calibrationAccelerationX;
}

void CarController::DeviceAccelerometerX() {
    deviceAccelerometerX = TiltX();
    // Averages the new reading with the previous result to calm sensor jitter: a jump from 0 to
    // 0.4 gives 0.2, 0.3, 0.35. The blend is per call, so it settles faster at higher frame rates.
    accelCurrent = 0.5f * deviceAccelerometerX + 0.5f * accelCurrent;
}

// Affects the engine sound only; the speed comes from accel.
void CarController::SetGasPedal(bool pressed) {
    if (engineSound) engineSound->throttle = pressed ? 1.0f : 0.0f;
}

// The field acceleration holds the forward speed, which ProcessInputs multiplies by the frame
// time. Under normal throttle the RPM leads and the speed follows from it; when braking, coasting
// or scraping a fence the speed leads and the RPM is recalculated. Only the sign of accel counts,
// so a half-pressed axis acts like a full one.
void CarController::ForwardSpeed(GameManager& gm) {
    const float dt = engine::Time::deltaTime();
    const bool booster = selectedCarIndex == kBoosterCar;
    const size_t gear = size_t(currentGear);
    if (accel > 0) {
        // At the limit the speed holds until GearChanging shifts up and recalculates the RPM.
        if (currentRPM >= maxRPM) {
            currentRPM = maxRPM;
        } else if (dashingInTheFence) {
            acceleration -= 0.25f * brake * dt;
            currentRPM = RpmFromSpeed(acceleration);
        } else if (booster) {
            // The push fades in a straight line as the speed nears metalXTopSpeed. With a top of
            // 70, a step of 10 and an initial value of 3 it is 21 at rest, 10.5 at 35 and 0 at 70.
            // MetalXAccelerationFactor holds the same formula.
            acceleration += dt * std::min(metalXTopSpeed,
                                          (metalXTopSpeed - acceleration) / metalXIncrementalSpeed * metalXInitAcceleration);
            gm.brakeSoundFactor = acceleration / gm.topCarMaxSpeed;
        } else {
            // The RPM gains a share of the remaining gap, so it climbs quickly at first and then
            // flattens. With 4000 RPM to go and a timing of 2, it rises by 2000 per second. The
            // timing must not be zero.
            rpmFactor = (maxRPM - currentRPM) / gm.gearShiftTimingArray[gear];
            currentRPM += rpmFactor * dt;
            acceleration = SpeedFromRpm(currentRPM);
            SetGasPedal(true);
            gm.brakeSoundFactor = acceleration / gm.topCarMaxSpeed;
        }
        brakeStartTime = 0;
    } else if (accel < 0) {
        brakeStartTime += dt;
        // Braking gets stronger while held: single strength for the first second, 2.5 times at 2.5
        // s, and triple from 3 s. Any frame without the brake starts the ramp again.
        acceleration -= dt * brake * engine::Mathf::Clamp(brakeStartTime, 1.0f, 3.0f);
        gm.brakeSoundFactor = acceleration / gm.topCarMaxSpeed;
        MakeCarBodyWobble();
        currentRPM = RpmFromSpeed(acceleration);
        SetGasPedal(false);
    } else {
        brakeStartTime = 0;
        acceleration -= noAcceleration * dt;
        currentRPM = RpmFromSpeed(acceleration);
        SetGasPedal(false);
    }
    BrakeLights();
    // Comes after all three cases, so the boost also works while coasting or braking. The call
    // must be made in every frame for this car, because it refills the tank too.
    if (booster) acceleration = std::min(acceleration + MetalXAccelerationBooster() * dt, 75.0f);
    // Kept last so that no loss above leaves the car below its minimum speed; it also overrides a
    // pedal pressed earlier in the step.
    if (acceleration <= minSpeed) {
        acceleration = minSpeed;
        MinRPM();
        SetGasPedal(false);
    }
}

float CarController::MetalXAccelerationFactor() const {
    return std::min(metalXTopSpeed, (metalXTopSpeed - acceleration) / metalXIncrementalSpeed * metalXInitAcceleration);
}

// Runs the booster's tank, teslaBoosterDuration, and returns the extra push per second, 20 or 0. A
// tank left partly used can be used again but does not refill; once drained it must fill up to
// teslaBoosterSpeed before boosterReadytoApply allows another boost.
float CarController::MetalXAccelerationBooster() {
    GameManager& gm = *GameManager::instance;
    const float dt = engine::Time::deltaTime();
    if (!gm.metalXboosterHolding) {
        metalxBoostTrigger = false;
        MetalXBoosterEffectStop();
    } else if (teslaBoosterDuration >= 0.01f && boosterReadytoApply) {
        metalxBoostTrigger = true;
        gm.teslaBoosterFilled = false;
    } else if (teslaBoosterDuration <= 0) {
        metalxBoostTrigger = false;
    }
    // Read after the trigger is decided but before the tank is drained, so the frame that empties
    // the tank still gets its push.
    const float extra = metalxBoostTrigger ? 20.0f : 0.0f;
    if (metalxBoostTrigger) MetalXBoosterEffectStart();
    if (metalxBoostTrigger) {
        // Treats the last 0.02 as empty, so that the tank ends at exactly 0 and the next frame
        // drops the trigger even if the button is still held.
        if (teslaBoosterDuration <= 0.02f) {
            teslaBoosterDuration = 0;
            boosterReadytoApply = false;
            gm.boosterCanChargeNow = true;
        } else {
            teslaBoosterDuration -= delayToUseNitro_Speed * dt;
            gm.boosterCanChargeNow = false;
            boosterReadytoApply = true;
            PlayBoosterTrail(true);
        }
    } else if (teslaBoosterDuration >= gm.teslaBoosterSpeed) {
        teslaBoosterDuration = gm.teslaBoosterSpeed;
        boosterReadytoApply = true;
        gm.teslaBoosterFilled = true;
    } else {
        if (gm.boosterCanChargeNow) teslaBoosterDuration += delayToFillNitro_Speed * dt;
        PlayBoosterTrail(false);
    }
    gm.metalXboosterFilledValue = teslaBoosterDuration;
    // The drain above may have just forbidden charging while leaving almost nothing. This allows
    // it again, so that the small rest can refill after release.
    if (teslaBoosterDuration <= 0.02f) gm.boosterCanChargeNow = true;
    return extra;
}

void CarController::CheckForHornPress() {
    GameManager& gm = *GameManager::instance;
    engine::Input& input = engine::Input::Get();
    // Only the press and the release write the flag, so a horn button on the screen can hold it in
    // the frames between.
    if (input.GetKeyDown(engine::KeyCode::H)) gm.hornButtonPressed = true;
    if (input.GetKeyUp(engine::KeyCode::H)) gm.hornButtonPressed = false;
    if (carHorn) carHorn->SetEnabled(gm.hornButtonPressed);
    // The traffic is asked again in every frame while the horn is held, but not in multiplayer.
    if (gm.hornButtonPressed && gm.userLastSelectedGameMode != GameModeId::Multiplayer)
        if (TrafficManager* traffic = TrafficManager::instance.get()) traffic->GoFastOrGiveWay();
}

void CarController::UpdateEngineSoundParameters() {
    if (engineSound) engineSound->rpm = currentRPM;
}

}  // namespace game
