/*
 * Sets the state of a racing car by hand, then reads the effects it drives, such as skid flags,
 * tyre marks, particles, lamp strength and drive sound. Where frames are run, a value that driving
 * changes has to be written again before each frame if it is to hold. Other tests write
 * userCarSpeed and call one effect method directly, so no frame can replace the value first.
 */
#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/driving/metal_x_audio_controller.h"
#include "game/driving/wheel_effects.h"
#include "race_fixture.h"

using namespace game;

namespace {

constexpr int kFixedSteering = 3;  // a control scheme that leaves the steering input alone

}  // namespace

TEST(DrivingEffects, SkidFlagsByGearSpeedAndInput) {
    struct Case {
        const char* name;
        int car;
        float speed;  // m/s, held
        bool brake, throttle;
        float steer;
        bool braking, leftSlide, rightSlide, slips;
    };
    // For car 0, 8.4 m/s falls in gear 0, 12 in gear 1 and 20 in gear 2, where the slide appears.
    // Positive steer is to the right and marks the tyre on the other side. For car 12 wheel spin
    // ends somewhere between 15 and 20 m/s.
    const Case cases[] = {
        {"braking at speed", 0, 30, true, false, 0, true, false, false, false},
        {"braking in gear 0 leaves no marks", 0, 8.4f, true, false, 0, false, false, false, false},
        {"hard right in gear 1: no slide", 0, 12, false, false, 0.9f, false, false, false, false},
        {"hard right in gear 2 slides the left rear", 0, 20, false, false, 0.9f, false, true, false, false},
        {"hard left in gear 2 slides the right rear", 0, 20, false, false, -0.9f, false, false, true, false},
        {"wheel spin in gear 0 at 54 km/h", 12, 15, false, true, 0, false, false, false, true},
        {"no spin at 72 km/h", 12, 20, false, true, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        race.Enter(c.car, [](GameManager& gm) { gm.mobilePlayUserControl = kFixedSteering; });
        race.Seconds(3.5f);
        race.gm().brakeButtonPressed = c.brake;
        race.gm().accelerationButtonPressed = c.throttle;
        for (int i = 0; i < 8; ++i) {
            // Speed, engine speed and steering are put back before each of the eight frames,
            // because a frame can move them on and leave the gear or speed the row is about.
            race.car().acceleration = c.speed;
            race.car().currentRPM = race.car().RpmFromSpeed(c.speed);  // the throttle works from the engine speed
            race.car().steerRawInput = c.steer;
            race.Frames(1);
        }
        EXPECT_EQ(race.gm().isBraking, c.braking) << c.name;
        EXPECT_EQ(race.gm().isLeftSliding, c.leftSlide) << c.name;
        EXPECT_EQ(race.gm().isRightSliding, c.rightSlide) << c.name;
        EXPECT_EQ(race.gm().isSlips, c.slips) << c.name;
        auto* rightRear = race.car().wheelEffects[0].get();
        ASSERT_TRUE(rightRear && rightRear->tyreMark) << c.name;
        // Entry 0 is the right rear wheel, so a left slide is not part of the condition: that row
        // expects this tyre to leave no mark.
        EXPECT_EQ(rightRear->tyreMark->emitting, c.braking || c.rightSlide || c.slips) << c.name;
    }
}

TEST(DrivingEffects, SpeedLinesFadeInAboveSixtyKmH) {
    RaceFixture race;
    race.Enter(0);
    auto& lines = *engine::SceneObject::Find("OverTakeMonitor/Asphalt_SpeedLines")->GetComponent<engine::Renderer>();
    // Opacity grows in a straight line from 60 km/h: 250 gives 0.375 x 190 / 380 = 0.1875.
    for (auto [kmh, alpha] : {std::pair{60, 0.0f}, std::pair{250, 0.375f * 190 / 380}}) {
        race.gm().userCarSpeed = kmh;
        race.car().SimulateSpeedLines();
        EXPECT_NEAR(lines.material()->color().a, alpha, 1e-5f) << kmh;
    }
}

TEST(DrivingEffects, NightHeadlightFollowsTheSpeedAndTheHorn) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) { gm.nightMode = 1; });
    auto& lamp = *race.car().frontHeadLight_Lamp;
    struct Case {
        int kmh;
        bool horn;
        float intensity;
    };
    // The numbers fit half the speed, plus 20 for the horn, with a ceiling of 150: 100 gives 50,
    // or 70 with the horn, while 400 would give 200 and is cut.
    for (Case c : {Case{100, false, 50}, Case{400, false, 150}, Case{100, true, 70}, Case{300, true, 150}}) {
        race.gm().userCarSpeed = c.kmh;
        race.gm().hornButtonPressed = c.horn;
        race.car().ControlHeadLightOnHornPress();
        EXPECT_EQ(lamp.intensity, c.intensity) << c.kmh << c.horn;
    }
}

TEST(DrivingEffects, TheLocationLightIsApplied) {
    RaceFixture race;
    race.Enter(0, {}, LocationId::Snow);
    const engine::RenderSettings& rs = engine::RenderSettings::Get();
    EXPECT_EQ(rs.ambientMode, engine::RenderSettings::AmbientMode::Flat);
    EXPECT_EQ(rs.fogStartDistance, 1);
    EXPECT_EQ(rs.fogEndDistance, 110);
    // Colours and the sun's strength are compared with GameManager's own values, so the test
    // checks that they are passed on, not what they are.
    EXPECT_EQ(rs.fogColor, race.gm().environmentFog);
    EXPECT_EQ(rs.ambientLight, race.gm().ambientColor);
    auto& sun = *engine::SceneObject::Find("Directional Light")->GetComponent<engine::Light>();
    EXPECT_EQ(sun.color, race.gm().directionalLightColor);
    EXPECT_EQ(sun.intensity, race.gm().directionalLightIntensity);
}

TEST(DrivingEffects, CameraPullFollowsThrottleAndBrake) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) { gm.autoAcceleration = AccelerationMode::Automatic; });
    race.Seconds(3.5f);
    race.Seconds(4);
    EXPECT_GT(race.gm().accelerationSpeed, 0.9f);
    EXPECT_LE(race.gm().accelerationSpeed, 1);
    race.gm().brakeButtonPressed = true;
    race.car().acceleration = 40;
    race.Seconds(1.5f);
    EXPECT_LT(race.gm().accelerationSpeed, 0);
    EXPECT_GE(race.gm().accelerationSpeed, -1);
}

TEST(DrivingEffects, ElectricDriveSoundEasesOffWhileCarFourteenCoasts) {
    RaceFixture race;
    race.Enter(14);
    // The suffix marks an instantiated copy, so this finds the sound if it was spawned for the
    // car.
    auto* sound = race.carTransform().Find("MetalX_Sound(Clone)");
    ASSERT_TRUE(sound);
    auto& drive = *sound->gameObject().GetComponent<MetalXAudioController>();
    race.Seconds(4);
    EXPECT_NEAR(drive.currentDeccelerationPercent, 0.3f, 0.01f) << "no throttle, no booster";
    // At 8.33 m/s, for example, easing by 0.3 leaves 8.33 x 0.7 / 65, about 0.09. With the
    // throttle held the easing returns to 0 and the full speed counts.
    EXPECT_NEAR(drive.clipsValue, race.gm().userCarAcceleration * (1 - drive.currentDeccelerationPercent) / 65, 1e-4f);
    race.gm().accelerationButtonPressed = true;
    race.Seconds(4);
    EXPECT_LE(drive.currentDeccelerationPercent, 0.001f);
}

TEST(DrivingEffects, OnlyCarsTwelveAndFourteenHaveTheElectricDriveSound) {
    for (int car : {0, 12}) {
        RaceFixture other;
        other.Enter(car);
        EXPECT_EQ(bool(other.carTransform().Find("MetalX_Sound(Clone)")), car == 12) << car;
    }
}

TEST(DrivingEffects, AirStreamOnlyAboveTheMark) {
    RaceFixture race;
    race.Enter(0);
    engine::ParticleSystem& air = *race.car().airParticles;
    // The mark itself is still off: 100 is off and 101 on. Going back to 100 proves that the
    // stream is also switched off again.
    for (auto [kmh, on] : {std::pair{100, false}, std::pair{101, true}, std::pair{100, false}}) {
        race.gm().userCarSpeed = kmh;
        race.car().SimulateSpeedLines();
        EXPECT_EQ(air.emission.enabled, on) << kmh;
    }
}

TEST(DrivingEffects, SnowSpraysRunAboveTenMetresASecond) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) { gm.autoAcceleration = AccelerationMode::Automatic; }, LocationId::Snow);
    race.gm().gameStarted = true;
    auto sprays = race.car().wheelSnowParticles;
    for (auto& s : sprays) ASSERT_TRUE(s);
    race.Frames(2);
    for (auto& s : sprays) EXPECT_FALSE(s->emission.enabled) << "at the lowest speed";
    race.Seconds(6);
    // Guards the loop below: the sprays are expected on above 10 m/s, so a slower car would fail
    // there for the wrong reason.
    ASSERT_GT(race.car().acceleration, 10);
    for (int i = 0; i < 30; ++i) {
        race.Frames(1);
        for (auto& s : sprays) EXPECT_TRUE(s->emission.enabled);
    }
    // At 10 m/s this gives 10 / 118 x 8 + 2, about 2.68.
    EXPECT_NEAR(sprays[0]->simulationSpeed, race.car().acceleration / 118 * 8 + 2, 0.1f);
}

// A low-end device races without the air stream: it is removed at the start, and high speed
// then runs without it.
TEST(DrivingEffects, ALowEndDeviceRemovesTheAirStreamAtTheStart) {
    for (bool lowEnd : {false, true}) {
        SCOPED_TRACE(lowEnd ? "low end" : "high end");
        RaceFixture race;
        race.Enter(0, [&](GameManager& gm) { gm.lowEndDevice = lowEnd; });
        race.Frames(2);
        EXPECT_EQ(race.car().transform().Find("Particles/AirParticles") != nullptr, !lowEnd);
        // No expectation follows: the call passes by returning, with the particles gone in the
        // low-end run and present in the other.
        race.car().AirStream(300);
    }
}
