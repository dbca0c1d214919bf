/*
 * Checks the player's car in a running race: the figures worked out from its ratings, throttle and
 * brake, steering, gears, fences, snow and the booster. Input reaches the car as flags on
 * GameManager, set directly or through injected keys and tilt, and CarController turns them into
 * accel, steerRawInput and speed. The field named acceleration holds the speed in metres per
 * second, and tests write to it to start from a known speed. The throttle is ignored for the first
 * three seconds, so most speed tests wait 3.5 s first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "game/driving/car_controller.h"
#include "game/driving/steering_display_touch.h"
#include "race_fixture.h"

using namespace game;

TEST(CarSetUp, WorkedExampleOfCarZeroAndASixGearCar) {
    struct Case {
        int car;
        float finalDrive, maxSpeed, minRPM, coasting;
        // Seven entries for each car, whatever its number of gears. In both rows maxSpeed is 2
        // below the entry indexed by the gear count: 44.11 - 2 for car 0 with five gears, 73.22 -
        // 2 for car 6 with six. minRPM is in proportion to finalDrive, about 795.4 times it.
        std::array<float, 7> gearTopSpeeds;
    };
    // Car 0: rating 41, 5 gears, 6 m/s off every gear. Car 6: rating 64, 6 gears, 5 m/s off.
    const Case cases[] = {
        {0, 8.3326f, 42.11f, 6628, 0.450f, {4.93f, 12.50f, 21.75f, 30.08f, 39.10f, 44.11f, 44.82f}},
        {6, 5.4133f, 71.22f, 4306, 0.8385f, {11.83f, 23.48f, 37.72f, 50.54f, 64.42f, 72.14f, 73.22f}},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        race.Enter(c.car);
        CarController& car = race.car();
        // Stops here if the car's references were not found, as the figures below would then mean
        // nothing.
        ASSERT_TRUE(car.carReferencesFound) << c.car;
        EXPECT_NEAR(car.finalDrive, c.finalDrive, 1e-3f) << c.car;
        // Checked before the loop, which indexes all seven entries.
        ASSERT_EQ(car.expectedSpeedArray.size(), 7u);
        for (size_t g = 0; g < 7; ++g) EXPECT_NEAR(car.expectedSpeedArray[g], c.gearTopSpeeds[g], 0.01f) << c.car << g;
        EXPECT_NEAR(car.maxSpeed, c.maxSpeed, 0.01f) << c.car;
        EXPECT_NEAR(car.minRPM, c.minRPM, 1) << c.car;
        EXPECT_NEAR(car.noAcceleration, c.coasting, 1e-3f) << c.car;
    }
}

namespace {

engine::Input& Keys() { return engine::Input::Get(); }

}  // namespace

// The throttle, pressed or automatic, counts only after three seconds. The brake works from the
// start and wins over the throttle.
TEST(CarThrottle, ThreeSecondRuleBrakeAndSchemes) {
    struct Case {
        const char* name;
        int acceleration;  // AccelerationMode
        bool accelerator, brake;
        // 2.5 and 3.5 lie on either side of the three-second rule.
        float seconds;
        float expected;
    };
    const Case cases[] = {
        {"manual held before 3 s", AccelerationMode::Manual, true, false, 2.5f, 0},
        {"manual held after 3 s", AccelerationMode::Manual, true, false, 3.5f, 1},
        {"manual idle after 3 s", AccelerationMode::Manual, false, false, 3.5f, 0},
        {"automatic before 3 s", AccelerationMode::Automatic, false, false, 2.5f, 0},
        {"automatic after 3 s", AccelerationMode::Automatic, false, false, 3.5f, 1},
        {"brake at once", AccelerationMode::Manual, false, true, 0.5f, -1},
        {"brake over throttle", AccelerationMode::Automatic, true, true, 3.5f, -1},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        race.Enter(0, [&](GameManager& gm) { gm.autoAcceleration = c.acceleration; });
        race.gm().accelerationButtonPressed = c.accelerator;
        race.gm().brakeButtonPressed = c.brake;
        race.Seconds(c.seconds);
        EXPECT_EQ(race.car().accel, c.expected) << c.name;
        // The car's value must also be published on GameManager for the rest of the game.
        EXPECT_EQ(race.gm().accel, c.expected) << c.name;
    }
}

TEST(CarThrottle, ComputerPlatformReadsTheVerticalAxis) {
    struct Case {
        const char* name;
        int acceleration;
        engine::KeyCode key;
        float expected;
    };
    const Case cases[] = {
        {"manual up", AccelerationMode::Manual, engine::KeyCode::UpArrow, 1},
        {"manual down", AccelerationMode::Manual, engine::KeyCode::DownArrow, -1},
        {"manual none", AccelerationMode::Manual, engine::KeyCode::None, 0},
        {"automatic none", AccelerationMode::Automatic, engine::KeyCode::None, 1},
        {"automatic down", AccelerationMode::Automatic, engine::KeyCode::DownArrow, -1},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        race.Enter(0, [&](GameManager& gm) { gm.autoAcceleration = c.acceleration; });
        // Switched after Enter, so from here on the car reads the keyboard axis instead of the
        // on-screen buttons.
        race.gm().platform = GameManager::Platform::Computer;
        if (c.key != engine::KeyCode::None) Keys().InjectKey(c.key, true);
        // Past the three-second rule, so a throttle of 1 can show.
        race.Seconds(4);
        EXPECT_NEAR(race.car().accel, c.expected, 1e-3f) << c.name;
    }
}

TEST(CarInput, KeysPressTheOnScreenControlsOnThePhonePlatform) {
    RaceFixture race;
    race.Enter(14);
    ASSERT_EQ(race.gm().platform, GameManager::Platform::Android);
    struct Case {
        engine::KeyCode key;
        // A pointer to member lets one loop check a different flag for each key. Arrows and
        // letters share a flag, so each key is released before the next one is pressed.
        bool GameManager::*flag;
    };
    const Case cases[] = {
        {engine::KeyCode::LeftArrow, &GameManager::leftButtonPressed},
        {engine::KeyCode::A, &GameManager::leftButtonPressed},
        {engine::KeyCode::RightArrow, &GameManager::rightButtonPressed},
        {engine::KeyCode::D, &GameManager::rightButtonPressed},
        {engine::KeyCode::UpArrow, &GameManager::accelerationButtonPressed},
        {engine::KeyCode::W, &GameManager::accelerationButtonPressed},
        {engine::KeyCode::DownArrow, &GameManager::brakeButtonPressed},
        {engine::KeyCode::S, &GameManager::brakeButtonPressed},
        {engine::KeyCode::H, &GameManager::hornButtonPressed},
        {engine::KeyCode::Space, &GameManager::metalXboosterHolding},
    };
    for (const Case& c : cases) {
        Keys().InjectKey(c.key, true);
        race.Frames(2);
        EXPECT_TRUE(race.gm().*c.flag) << int(c.key);
        Keys().InjectKey(c.key, false);
        race.Frames(2);
        EXPECT_FALSE(race.gm().*c.flag) << int(c.key);
    }
    // A finger on a button is not released by a key that was never pressed.
    race.gm().leftButtonPressed = true;
    // Keys may clear a flag only on their own release. Clearing it whenever the key is up would
    // cancel every touch.
    race.Frames(3);
    EXPECT_TRUE(race.gm().leftButtonPressed);
}

TEST(CarSteering, ButtonsWheelAndTilt) {
    {
        RaceFixture race;
        race.Enter(0, [](GameManager& gm) { gm.mobilePlayUserControl = ControlMode::Buttons; });
        race.gm().leftButtonPressed = race.gm().rightButtonPressed = true;
        race.Seconds(1);
        // Left and right cancel each other, so neither side has priority.
        EXPECT_EQ(race.car().expectedSteerRawInput, 0) << "both buttons";
        EXPECT_EQ(race.car().steerRawInput, 0) << "both buttons";
        race.gm().rightButtonPressed = false;
        // Button steering builds up over time, so it gets 1.5 s to come near full lock.
        race.Seconds(1.5f);
        EXPECT_NEAR(race.car().steerRawInput, -1, 0.02f) << "left only";
        EXPECT_GE(race.car().steerRawInput, -1) << "clamped";
    }
    {
        RaceFixture race;
        race.Enter(0, [](GameManager& gm) { gm.mobilePlayUserControl = ControlMode::SteeringWheel; });
        auto* wheel = engine::SceneObject::Find("Steering_Image")->GetComponent<SteeringDisplayTouch>();
        wheel->wheelBeingHeld = true;
        wheel->wheelAngle = 30;
        race.Frames(2);
        // 30 degrees of wheel gives 0.5. The exact value after only two frames shows that no
        // smoothing is applied.
        EXPECT_EQ(race.gm().steeringAngle, 0.5f);
        EXPECT_EQ(race.car().steerRawInput, 0.5f) << "the wheel is not smoothed";
    }
    // Tilt: normalised x minus the calibration, filtered, times 6 and clamped.
    struct Tilt {
        const char* name;
        int camera;
        float calibration;
        float expected;
    };
    // The device vector is normalised first, so x is about 0.1005 rather than 0.1.
    const float x = 0.1f / std::sqrt(0.1f * 0.1f + 0.99f * 0.99f);
    // First person gives 6 (0.1005 - 0.05), about 0.30. With a calibration of -0.2 the product is
    // about 1.80 and is clamped to 1. Third person would give about 0.60, but stays 0 before the
    // start.
    const Tilt tilts[] = {
        {"first person", CameraTypeId::FirstPerson, 0.05f, 6 * (x - 0.05f)},
        {"calibrated level", CameraTypeId::TopDown, x, 0},
        {"third person waits for the start", CameraTypeId::ThirdPerson, 0, 0},
        {"beyond full tilt", CameraTypeId::FirstPerson, -0.2f, 1},
    };
    for (const Tilt& t : tilts) {
        RaceFixture race;
        race.Enter(0, [&](GameManager& gm) {
            gm.mobilePlayUserControl = ControlMode::Tilt;
            gm.calibrationAccelerationX = t.calibration;
        });
        // Set after Enter, because entering the race replaces the view with the stored one or
        // third person.
        race.gm().cameraType = t.camera;
        Keys().InjectAcceleration({0.1f, -0.99f, 0});
        // Long enough for the filter to settle, yet still before the three-second start that the
        // third-person case depends on.
        race.Seconds(1.5f);
        EXPECT_NEAR(race.car().steerRawInput, t.expected, 0.01f) << t.name;
    }
}

TEST(CarSteering, AContactZeroesTheSteeringButTheCameraStillSeesIt) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) { gm.mobilePlayUserControl = ControlMode::Buttons; });
    race.gm().leftButtonPressed = true;
    // A second of left steering builds up a value that the contact can then wipe out.
    race.Seconds(1);
    race.gm().carCollision = true;
    race.gm().userCarLastCollisionSide = CollisionSide::Back;
    race.Frames(1);
    EXPECT_EQ(race.car().steerRawInput, 0);
    // The tilt keeps nearly the full left input although the car's own steering is zero in the
    // same frame.
    EXPECT_LT(race.gm().cameraTilt, -0.9f);
}

TEST(CarSpeed, CoastingBrakingAndTheFloor) {
    RaceFixture race;
    race.Enter(0);
    CarController& car = race.car();
    race.Seconds(3.5f);
    car.acceleration = 30;
    race.Seconds(10);
    // For car 0 this is 30 - 10 x 0.45, about 25.5 m/s.
    EXPECT_NEAR(car.acceleration, 30 - 10 * car.noAcceleration, 0.02f) << "coasting is linear";

    // 0.33 x 42.11 is about 13.9 m/s lost per second.
    const float brake = car.maxSpeed * 0.33f;  // car 0's brake rating
    EXPECT_NEAR(car.brake, brake, 1e-3f);
    car.acceleration = 40;
    race.gm().brakeButtonPressed = true;
    race.Seconds(1);
    EXPECT_NEAR(car.acceleration, 40 - brake, 0.05f) << "first second of braking";
    // Brings the time on the brake to three seconds. Setting the speed afterwards does not restart
    // that count.
    race.Seconds(2);
    car.acceleration = 60;
    race.Seconds(0.5f);
    // Three times 13.9 for half a second takes off about 20.8, leaving about 39.2 m/s.
    EXPECT_NEAR(car.acceleration, 60 - 3 * brake * 0.5f, 0.05f) << "from 3 s the rate is tripled";
    race.Seconds(5);
    EXPECT_EQ(car.acceleration, car.minSpeed) << "never below the lowest speed";
}

TEST(CarGears, UpshiftAboveTwentyPercentOfTopSpeed) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) { gm.autoAcceleration = AccelerationMode::Automatic; });
    CarController& car = race.car();
    EXPECT_EQ(car.acceleration, 8.33f);
    EXPECT_EQ(car.currentGear, 0);
    // The car starts at 8.33 m/s, just under this mark, so first gear lasts only briefly.
    const float mark = 0.2f * car.maxSpeed;  // about 8.42 m/s
    // The gear is checked before each step while the speed is at or below the mark, and the loop
    // ends with the frame that crosses it. The limit of 600 frames keeps a car that never speeds
    // up from hanging the test.
    for (int frame = 0; frame < 600 && car.acceleration <= mark; ++frame) {
        EXPECT_EQ(car.currentGear, 0) << frame;
        race.Frames(1);
    }
    EXPECT_GT(car.acceleration, mark);
    // Read right after the crossing frame, so the shift must come in that same frame.
    EXPECT_EQ(car.currentGear, 1);
    EXPECT_EQ(race.gm().currentCarGear, 2) << "the shown gear counts from 1";
}

TEST(CarFences, TheCarStopsAtTheFenceWithItsHalfWidth) {
    for (bool right : {false, true}) {
        RaceFixture race;
        race.Enter(0, [](GameManager& gm) { gm.mobilePlayUserControl = ControlMode::Buttons; });
        (right ? race.gm().rightButtonPressed : race.gm().leftButtonPressed) = true;
        race.gm().accelerationButtonPressed = true;
        race.Seconds(8);
        const float half = race.gm().userCarWidth / 2;
        // A width of zero would let the position check pass with the car's centre on the fence.
        EXPECT_GT(half, 0.5f);
        // The fences stand at x = -7 and 7. A half width of 0.9, for example, would stop the
        // centre at 6.1.
        EXPECT_NEAR(race.carTransform().position().x, right ? 7 - half : -7 + half, 1e-4f) << right;
        // At the fence the car is set straight along the road, although the steering button is
        // still held.
        EXPECT_EQ(race.carTransform().rotation(), engine::Quaternion::Identity()) << right;
        EXPECT_TRUE(race.car().dashingInTheFence) << right;
        race.car().acceleration = 30;
        race.Seconds(1);
        // A fifth of car 0's brake is about 2.8, so the speed must fall below about 27.2 in one
        // second with the throttle still held.
        EXPECT_LT(race.car().acceleration, 30 - 0.2f * race.car().brake) << "throttle at the fence costs speed";
    }
}

TEST(CarSnow, DriftCancelsNearTheEdgeAndTheFrontCornerHalvesTheSpeed) {
    RaceFixture race;
    race.Enter(0, {}, LocationId::Snow);
    CarController& car = race.car();
    EXPECT_EQ(car.steeringBooster, 3);
    race.Seconds(3.5f);
    engine::Vector3 p = race.carTransform().position();
    // 6.0 is just beyond the 5.9 mark, so a single frame must clear the drift.
    race.carTransform().SetPosition({6.0f, p.y, p.z});
    car.snowDriftFactor = 20;
    race.Frames(1);
    EXPECT_EQ(car.snowDriftFactor, 0) << "|x| above 5.9";

    // 5.8 is inside the 5.9 mark, so only the turned car's front corner can reach the fence.
    race.carTransform().SetPosition({5.8f, p.y, race.carTransform().position().z});
    race.carTransform().SetEulerAngles({0, 20, 0});
    car.acceleration = 30;
    race.Frames(1);
    // The projected front corner: 5.8 + 2 x sin(20 x 0.0174) x 2 cos(20 x 0.0174) > 7.
    EXPECT_NEAR(car.acceleration, 15, 0.05f);
}

TEST(CarBooster, ChargeBoostAndDrain) {
    RaceFixture race;
    race.Enter(14, [](GameManager& gm) { gm.autoAcceleration = AccelerationMode::Automatic; });
    CarController& car = race.car();
    GameManager& gm = race.gm();
    race.Seconds(3.5f);
    const float v = car.acceleration, dt = race.h.dt;
    race.Frames(1);
    // The gain shrinks as the speed nears 65, where it is zero. At 30 m/s it would be 35 x 10 /
    // 56.67, about 6.2 m/s per second.
    EXPECT_NEAR(car.acceleration, v + dt * (65 - v) * 10 / 56.67f, 1e-3f) << "car 14's own law, no boost yet";

    race.Seconds(13);  // 16.5 s after the start: 0.25 per second fills the 4 s charge
    EXPECT_TRUE(gm.teslaBoosterFilled);
    // 16.5 s at 0.25 would come to 4.125, so the charge must stop at 4.
    EXPECT_FLOAT_EQ(gm.metalXboosterFilledValue, 4);
    gm.metalXboosterHolding = true;
    race.Frames(1);
    EXPECT_TRUE(car.metalxBoostTrigger);
    float top = 0;
    // Five seconds with the button held: the boost uses up its 4 s of charge, then one second
    // refills 0.25.
    for (int i = 0; i < int(5 / dt); ++i) {
        race.Frames(1);
        top = std::max(top, car.acceleration);
    }
    // The boost may pass the 65 m/s at which the car's own law stops gaining, but not 75.
    EXPECT_LE(top, 75.0f);
    EXPECT_FALSE(car.metalxBoostTrigger) << "4 s of charge used up";
    EXPECT_NEAR(gm.metalXboosterFilledValue, 0.25f, 0.01f) << "the last second recharges";
    gm.metalXboosterHolding = false;
    race.Seconds(8);
    // 0.25 left over plus 8 s x 0.25 makes 2.25.
    EXPECT_NEAR(gm.metalXboosterFilledValue, 2.25f, 0.02f) << "recharges at 0.25 per second";
    gm.metalXboosterHolding = true;
    race.Frames(2);
    // At 2.25 of 4 the button does nothing, so partial charges cannot be spent in short bursts.
    EXPECT_FALSE(car.metalxBoostTrigger) << "a spent booster waits for a full charge";
}

TEST(CarSetUp, StoredRatingsLoadIntoTheirRange) {
    struct Case {
        float stored, expected;
    };
    // Car 0's table ratings are 41 (speed), 33 (brake) and 30 (handling).
    for (Case c : {Case{0, 41}, Case{-5, 41}, Case{150, 100}, Case{55, 55}}) {
        RaceFixture race;
        // All three go into the store before Enter, which is when ratings are loaded.
        race.h.store.SetFloat("C0SP", c.stored);
        race.h.store.SetFloat("C0BP", c.stored);
        race.h.store.SetFloat("C0HP", c.stored);
        race.Enter(0);
        EXPECT_EQ(race.gm().speedPercentage[0], c.expected) << c.stored;
        // The expected column holds the speed rating, so the brake and handling checks put in
        // their own table values when the stored one is rejected.
        EXPECT_EQ(race.gm().brakePercentage[0], c.stored > 0 ? c.expected : 33) << c.stored;
        EXPECT_EQ(race.gm().handlingPercentage[0], c.stored > 0 ? c.expected : 30) << c.stored;
        EXPECT_TRUE(std::isfinite(race.car().finalDrive)) << c.stored;
        // Holds for each stored value, so a bad rating can never leave the car without a speed
        // range.
        EXPECT_GT(race.car().maxSpeed, race.car().minSpeed) << c.stored;
    }
}

TEST(CarSetUp, AChoiceOutOfRangeDrivesCarZero) {
    RaceFixture race;
    // Far beyond any car in the tables, so the index must be replaced before it is used to look
    // anything up.
    race.Enter(99);
    ASSERT_TRUE(CarController::instance);
    EXPECT_EQ(race.car().selectedCarIndex, 0);
    // The same figure as in car 0's worked example, so the ratings fall back together with the
    // index.
    EXPECT_NEAR(race.car().finalDrive, 8.3326f, 1e-3f);
    race.Seconds(1);
    // The car rolls from the start at about 8.33 m/s, so one second carries it past 5 without any
    // throttle.
    EXPECT_GT(race.carTransform().position().z, 5);
}
