/*
 * Runs single pieces of roadside scenery inside a free ride and checks how they move, appear or
 * vanish. Each test creates its objects between the runtime's begin and end of a build, overwrites
 * random or start-up values where it needs a fixed case, then steps frames of 1/60 s and reads
 * transforms and flags. The scenery and the tests communicate through the shared GameManager, so a
 * test sets a flag there and later reads what a controller wrote back. Where the outcome stays
 * random, the test reads the roll and checks that the scene agrees with it.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "game/world/aero_plane_manager.h"
#include "game/world/air_balloon_ground_script.h"
#include "game/world/fire_crackers_controller.h"
#include "game/world/helicopter_controller.h"
#include "game/world/lut_flare_controller.h"
#include "game/world/race_world.h"
#include "game/world/rotate_object.h"
#include "game/world/train_manager.h"
#include "game/world/wind_mill_set_controller.h"

using namespace game;

namespace {

// The race is a member, so every test gets a new one, and it is built before the test body adds
// its own objects.
struct Scenery : ::testing::Test {
    RaceWorld w{{.location = Green, .mode = FreeRide}};
    // Builds objects as a scene does: fields first, then they wake.
    template <class F>
    void Build(F&& build) {
        w.harness.runtime->BeginBuild();
        build();
        w.harness.runtime->EndBuild();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Cleared before every step, so that a pause set during one frame cannot freeze the
            // props for the rest of the run.
            RaceWorld::GM().isGamePaused = false;
            w.harness.runtime->Step(1.0f / 60);
        }
    }
};

}  // namespace

TEST_F(Scenery, AeroplaneWaitsClimbsReturnsLandsAndStartsAgain) {
    AeroPlaneManager* plane = nullptr;
    engine::AudioSource* sound = nullptr;
    Build([&] {
        engine::SceneObject& o = engine::SceneObject::Create("Plane");
        o.transform().SetPosition({-100, 0, 50});
        sound = &o.AddComponent<engine::AudioSource>();
        // With this off, the sound can only be playing later because the manager started it.
        sound->playOnAwake = false;
        plane = &o.AddComponent<AeroPlaneManager>();
        plane->sound = sound;
        plane->aeroPlaneClip = engine::Resources::Load<engine::AudioClip>("Sounds/Ambient/AeroPlane_Loop");
    });
    engine::Transform& t = plane->transform();
    Frames(1);
    EXPECT_TRUE(sound->isPlaying());
    // Together with the first frame this makes 541 frames, about 9.02 s, which is still inside the
    // 10 s wait.
    Frames(60 * 9);
    EXPECT_EQ(t.position().z, 50);  // still for 10 s
    ASSERT_TRUE(w.harness.RunUntil([&] { return plane->canLandThePlane; }, 120));
    EXPECT_EQ(plane->acceleration, 50);
    EXPECT_EQ(plane->planeDriveDirection, -1);
    // Taken at the turn, because the landing time below is measured from here and includes the 10
    // s of descent checked first.
    const float turnedAt = engine::Time::time();
    // Down at a steady 20 units per second.
    const float y0 = t.localPosition().y;
    Frames(60 * 10);
    EXPECT_NEAR(y0 - t.localPosition().y, 200, 2);
    ASSERT_TRUE(w.harness.RunUntil([&] { return plane->planeLanded; }, 80));
    // The whole descent takes about 50 s. Ten have already been stepped, so the wait above
    // normally ends after about 40 more, well within its limit of 80.
    EXPECT_NEAR(engine::Time::time() - turnedAt, 50, 1);
    const float z = t.position().z;
    Frames(60 * 5);
    EXPECT_NEAR(z - t.position().z, 250, 2);  // rolls on at 50
    // The landed flag clears itself when the plane is back at its starting z of 50, facing forward
    // again, so the cycle can repeat without a new object.
    ASSERT_TRUE(w.harness.RunUntil([&] { return !plane->planeLanded; }, 8));
    EXPECT_NEAR(t.position().z, 50, 1);
    EXPECT_EQ(plane->planeDriveDirection, 1);
}

TEST_F(Scenery, HelicopterFliesTheRoadCentreAndLiftsOverTunnels) {
    HelicopterController* copter = nullptr;
    engine::Transform* leader = nullptr;
    Build([&] {
        leader = &engine::SceneObject::Create("Leader").transform();
        engine::SceneObject& o = engine::SceneObject::Create("Copter");
        copter = &o.AddComponent<HelicopterController>();
        copter->objectToFollow = leader;
        copter->helicopter = &o;
        copter->randomAppearanceDistance = 100;
    });
    // Set after the build, so nothing done on waking can replace it, and before the first frame,
    // by which the choice has to be known.
    copter->copterAppearencePercentage = 10;  // at or below 10: this race has one
    Frames(2);
    EXPECT_NEAR(leader->position().x, 0, 0.05f);  // the road's centre, with a slight sway
    EXPECT_NEAR(leader->position().y, 20, 0.1f);
    EXPECT_NEAR(RaceWorld::GM().helicopterPosition.z, leader->position().z - 20, 1e-3f);
    RaceWorld::GM().canLiftTheHelicopter = true;
    const float y = leader->position().y;
    // Sixty frames are one second, so the climb is about 10 units per second while the flag is
    // set.
    Frames(60);
    EXPECT_NEAR(leader->position().y - y, 10, 0.3f);
    // The test only raises the flag. The helicopter clears it itself, and by then it has come down
    // lower than the height of 20 it started from.
    ASSERT_TRUE(w.harness.RunUntil([&] { return !RaceWorld::GM().canLiftTheHelicopter; }, 30));
    EXPECT_LT(leader->position().y, 10);
    // Its flight time runs out within 55 s; 10 s later it is gone.
    ASSERT_TRUE(w.harness.RunUntil([&] { return copter->sessionTimedOut; }, 60));
    // Eleven seconds leave one second of margin over the 10 s between the end of the session and
    // the removal.
    Frames(60 * 11);
    EXPECT_EQ(engine::SceneObject::Find("Copter"), nullptr);
}

TEST_F(Scenery, NoHelicopterInMostRaces) {
    HelicopterController* copter = nullptr;
    Build([&] {
        engine::SceneObject& o = engine::SceneObject::Create("Copter");
        copter = &o.AddComponent<HelicopterController>();
        copter->objectToFollow = &engine::SceneObject::Create("Leader").transform();
        copter->helicopter = &o;
    });
    // Just above the limit of 10. The previous test uses exactly 10 and gets a helicopter, so the
    // two together pin the limit as inclusive.
    copter->copterAppearencePercentage = 10.5f;
    Frames(2);
    EXPECT_EQ(engine::SceneObject::Find("Copter"), nullptr);
    // The followed object has to go too, not only the helicopter, or an empty leader would stay in
    // the scene.
    EXPECT_EQ(engine::SceneObject::Find("Leader"), nullptr);
}

TEST_F(Scenery, HelicopterHeightByLocation) {
    const std::pair<int, float> cases[] = {{Green, 30}, {City, 120}, {MountainDay, 42}, {MountainNight, 42}, {Snow, 42}};
    for (auto [location, height] : cases) EXPECT_EQ(HelicopterController::FlyingHeight(location), height);
}

TEST_F(Scenery, TrainPausesThirtySecondsAtEachEnd) {
    TrainManager* train = nullptr;
    Build([&] { train = &engine::SceneObject::Create("Train").AddComponent<TrainManager>(); });
    Frames(1);
    // Direction and speed are set after the first frame, so the train's own start-up cannot
    // overwrite them.
    train->trainDirectionMultiplier = 1;
    train->trainAcceleration = 20;
    train->transform().SetLocalPosition({340, 0, 0});
    // From 340 at 20 units per second the train needs half a second to reach 350, so within this
    // second it has to stop.
    Frames(60);
    EXPECT_FALSE(train->moveTrain);
    const float x = train->transform().localPosition().x;
    EXPECT_LT(x, 350);
    // The stop came at most half a second into the previous step, so the pause has now lasted
    // about 29.5 s. Two seconds later it is about 31.5 s and must be over.
    Frames(60 * 29);
    EXPECT_FALSE(train->moveTrain);
    Frames(60 * 2);
    EXPECT_TRUE(train->moveTrain);
    // A smaller x than at the stop shows that the train left in the opposite direction.
    EXPECT_LT(train->transform().localPosition().x, x);
}

TEST_F(Scenery, FansTurnWhileAnyWindmillSetIsNear) {
    RotateObject* fan = nullptr;
    Build([&] {
        engine::SceneObject& near = engine::SceneObject::Create("NearSet");
        near.transform().SetPosition({0, 0, 100});
        near.AddComponent<WindMillSetController>();
        engine::SceneObject& far = engine::SceneObject::Create("FarSet");
        far.transform().SetPosition({0, 0, 900});
        far.AddComponent<WindMillSetController>();
        fan = &engine::SceneObject::Create("Fan", &near.transform()).AddComponent<RotateObject>();
    });
    RaceWorld::GM().gameStarted = true;
    // Checked after every frame, because both sets share one flag. If the far set at 900 cleared
    // it after the near set at 100 had raised it, the fans would stutter.
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        EXPECT_TRUE(RaceWorld::GM().canRotateWindFan) << frame;
    }
    const engine::Quaternion before = fan->transform().localRotation();
    Frames(10);
    EXPECT_FALSE(fan->transform().localRotation() == before);
    EXPECT_EQ(WindMillSetController::SetsInRange(), 1);
    // Switching the near set off must also take it out of the count, otherwise the flag would stay
    // up with no set in range.
    engine::SceneObject::Find("NearSet")->SetActive(false);
    Frames(1);
    EXPECT_FALSE(RaceWorld::GM().canRotateWindFan);
}

TEST_F(Scenery, BalloonsShowBelowARollOf25) {
    EXPECT_TRUE(AirBalloonGroundScript::ShownFor(24));
    EXPECT_FALSE(AirBalloonGroundScript::ShownFor(25));
    AirBalloonGroundScript* balloons = nullptr;
    engine::SceneObject* one = nullptr;
    Build([&] {
        engine::SceneObject& set = engine::SceneObject::Create("Set20");
        one = &engine::SceneObject::Create("AirBalloon01", &set.transform());
        balloons = &set.AddComponent<AirBalloonGroundScript>();
        balloons->airBallons01InGround_GO = one;
    });
    Frames(1);
    // The roll is random, so the expected state is computed from the number the component drew.
    // Both outcomes are valid.
    EXPECT_EQ(one->activeSelf(), AirBalloonGroundScript::ShownFor(balloons->balloonRandomNumber));
    EXPECT_EQ(RaceWorld::GM().airBallonsActive, one->activeSelf());
}

TEST_F(Scenery, TheFirstFireworkSetDecidesForTheRace) {
    GameManager& gm = RaceWorld::GM();
    // Both flags are reset so that the two sets built below have to make the decision again,
    // whatever happened while the race was built.
    gm.firstFireCrackerLoaded = false;
    gm.canfireCrackersPlayInThisSession = false;
    Build([&] {
        for (const char* name : {"Fireworks1", "Fireworks2"}) {
            engine::SceneObject& set = engine::SceneObject::Create(name);
            auto& c = set.AddComponent<FireCrackersController>();
            c.particleHolder = &engine::SceneObject::Create(std::string(name) + "Holder", &set.transform());
        }
    });
    Frames(2);
    const bool plays = gm.canfireCrackersPlayInThisSession;
    EXPECT_TRUE(gm.firstFireCrackerLoaded);
    // Either both holders survive or neither does. A separate roll for the second set would
    // sometimes leave just one.
    EXPECT_EQ(engine::SceneObject::Find("Fireworks1Holder") != nullptr, plays);
    EXPECT_EQ(engine::SceneObject::Find("Fireworks2Holder") != nullptr, plays);
}

TEST_F(Scenery, VignetteFollowsTheThrottle) {
    GameManager& gm = RaceWorld::GM();
    LUT_FlareController* vignette = nullptr;
    Build([&] {
        engine::SceneObject& o = engine::SceneObject::Create("Vignette");
        vignette = &o.AddComponent<LUT_FlareController>();
        // The controller scales the transform it is given here. It is its own, which is why the
        // scale can be read from the component below.
        vignette->canvasVignite = &o.transform();
    });
    gm.cameraType = ThirdPerson;
    gm.userLastSelectedCar = 14;
    gm.accel = 1;
    // Five seconds at full throttle give the scale time to settle before it is compared.
    Frames(60 * 5);
    EXPECT_NEAR(vignette->transform().localScale().x, 3.5f, 0.01f);
    EXPECT_FLOAT_EQ(LUT_FlareController::CameraFactor(FirstPerson, 3), 1.7f);
    EXPECT_FLOAT_EQ(LUT_FlareController::CameraFactor(TopDown, 3), 1.5f);
    // A camera type of 0 yields a factor of zero.
    EXPECT_FLOAT_EQ(LUT_FlareController::CameraFactor(0, 3), 0);
}

// Like every moving prop, the train stands still once the race is over.
TEST_F(Scenery, TrainStopsAtGameOver) {
    TrainManager* train = nullptr;
    Build([&] { train = &engine::SceneObject::Create("Train").AddComponent<TrainManager>(); });
    Frames(1);
    train->trainDirectionMultiplier = 1;
    train->trainAcceleration = 20;
    train->transform().SetLocalPosition({0, 0, 0});
    RaceWorld::GM().gameOver = true;
    Frames(60);
    EXPECT_FLOAT_EQ(train->transform().localPosition().x, 0);
    RaceWorld::GM().gameOver = false;
    // The same train with the same settings moves as soon as the flag is cleared, so it was the
    // end of the race that held it and not a missing start condition.
    Frames(60);
    EXPECT_GT(train->transform().localPosition().x, 0);
}
