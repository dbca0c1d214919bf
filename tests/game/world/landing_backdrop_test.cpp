/*
 * Checks the moving backdrop of the landing screen and the garage: the cars that drive past and
 * the camera orbit that swipes turn and tilt. The fixture boots the whole game to the landing
 * screen, and most tests then load a scene again to begin at its first frames. Input goes in as
 * pointer events with a frame run after each, and results are read from the public fields of the
 * two components. Where a delay matters, the tests look shortly before and shortly after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "game/core/game_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"
#include "game/world/landing_screen_rotation.h"
#include "game/world/landing_traffic_manager.h"

using namespace game;
using engine::PointerAction;

namespace {

struct Backdrop : ::testing::Test {
    GameHarness h;
    void SetUp() override {
        // Past the first-run guide, whose welcome card and tips hold the camera.
        h.store.SetInt("OBIMC", 1);
        h.store.SetInt("NOGL", 1);
        // Boot follows the two writes, so the game starts up with both values already in the
        // store.
        h.Boot();
        h.Seconds(3);  // on the landing screen
    }
    // Each call searches again and dereferences what it finds, so the loaded scene must hold the
    // component. The tests take their references after the load for the same reason.
    static LandingTrafficManager& Cars() { return *engine::SceneObject::FindObjectOfType<LandingTrafficManager>(); }
    static LandingScreenRotation& Orbit() { return *engine::SceneObject::FindObjectOfType<LandingScreenRotation>(); }
    // The scene kind is set before the load, so that code running during the load already sees it.
    // `oneWay` is written after the load but before the first frame runs.
    void Load(SceneName kind, const char* scene, bool oneWay = false) {
        GameManager::instance->currentScene = kind;
        h.runtime->LoadSceneImmediate(scene);
        Cars().oneWay = oneWay;
        h.Frames(1);
    }
    // The frame run here lets the game take in the event before the next one is sent; a swipe is
    // therefore spread over as many frames as it has calls.
    void Pointer(PointerAction action, engine::Vector2 at) {
        engine::Input::Get().InjectPointer(0, action, at);
        h.Frames(1);
    }
};

}  // namespace

TEST_F(Backdrop, LandingCarsStartWithinAThousandAndDriveOffAtOnce) {
    Load(SceneName::LandingScreen, kLandingScene);
    LandingTrafficManager& cars = Cars();
    ASSERT_EQ(cars.dynamicVehicle.size(), 6u);
    h.Frames(30);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_LT(std::fabs(cars.dynamicVehicle[i]->position().z), 1000) << i;
        EXPECT_TRUE(cars.canMoveTheVehicle[i]) << i;
        EXPECT_GT(cars.acceleration[i], 0) << i;
        EXPECT_EQ(cars.dynamicVehicle[i]->gameObject().name(), "TrafficVehicle_" + std::to_string(i));
    }
}

// A car that has to wait stands at -80 times its direction: at z -80 with multiplier 1, at z 80
// with multiplier -1. Either way it has the middle of the scene ahead of it.
TEST_F(Backdrop, GarageSendsFarCarsBackOnTheFirstFrameAndTheyWaitTenSeconds) {
    Load(SceneName::Garage, kGarageScene);
    LandingTrafficManager& cars = Cars();
    EXPECT_EQ(cars.repositionAt, -80);
    EXPECT_FALSE(cars.canMoveTheVehicle[5]);  // car 5 starts at least 280 away
    for (size_t i = 0; i < 6; ++i)
        if (!cars.canMoveTheVehicle[i]) {
            EXPECT_FLOAT_EQ(cars.dynamicVehicle[i]->localPosition().z, -80 * cars.drivingDirectionMultiplier[i]);
        }
    // The two looks stand on both sides of the ten seconds: about 9.8 s after the load car 5 still
    // waits, and at about 10.2 s it may move.
    h.Seconds(9.8f);
    EXPECT_FALSE(cars.canMoveTheVehicle[5]);
    h.Seconds(0.4f);
    EXPECT_TRUE(cars.canMoveTheVehicle[5]);
}

TEST_F(Backdrop, OneWayCarsAllDriveAway) {
    // `Load` does not fit here, since it writes `oneWay` only once the scene's own manager has
    // been loaded. The scene still has to come first, because the new manager borrows its vehicle
    // list.
    GameManager::instance->currentScene = SceneName::LandingScreen;
    h.runtime->BeginBuild();
    h.runtime->LoadSceneImmediate(kLandingScene);
    h.runtime->EndBuild();
    // A fresh manager with the one-way road set before it starts.
    h.runtime->BeginBuild();
    auto& manager = engine::SceneObject::Create("OneWayTraffic").AddComponent<LandingTrafficManager>();
    manager.trafficVehicles = Cars().trafficVehicles;
    manager.oneWay = true;
    h.runtime->EndBuild();
    h.Frames(1);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(manager.drivingDirectionMultiplier[i], 1);
}

TEST_F(Backdrop, SwipesTurnAndTiltTheShowroomCamera) {
    Load(SceneName::LandingScreen, kLandingScene);
    // The expected turning speed depends on the resolution, so it is fixed here. The 100 pixel
    // move gives 100 x 1920 / 1080 = 177.78, and one frame's slowdown of 250 / 60 = 4.17 leaves
    // about 173.61.
    engine::Screen::Get().SetResolution(1080, 1920);
    LandingScreenRotation& orbit = Orbit();
    Pointer(PointerAction::Down, {300, 900});
    Pointer(PointerAction::Move, {400, 900});
    // 100 x 1920 / 1080 added, less the same frame's slowdown of 250 per second.
    EXPECT_NEAR(orbit.carRotationSpeed, 100 * 1920.0f / 1080 - 250.0f / 60, 0.01f);
    EXPECT_TRUE(orbit.isClockWiseRotated);
    // Down the screen raises the pivot's roll, up lowers it; it stays within 0..30.
    Pointer(PointerAction::Move, {400, 880});
    // Screen y grows upwards: 900 to 880 was the move down, and 880 to 940 below is the move up.
    // The tilt is given a second to follow before it is read.
    h.Frames(60);
    const float raised = orbit.cameraReference->localEulerAngles().z;
    EXPECT_GT(raised, 0);
    EXPECT_LE(raised, 30.01f);
    Pointer(PointerAction::Move, {400, 920});
    Pointer(PointerAction::Move, {400, 940});
    h.Frames(120);
    const float roll = orbit.cameraReference->localEulerAngles().z;
    EXPECT_TRUE(roll < raised || roll == 0) << roll;
    Pointer(PointerAction::Up, {400, 940});
}

// The sign of `minimumRotationSpeed` carries the direction: a swipe to the left ends below -0.8, a
// clockwise one above 0.8. It is still 0 at 1.9 s after the release and has built up by 3.1 s.
TEST_F(Backdrop, IdleOrbitResumesTwoSecondsAfterReleaseInTheLastSwipesDirection) {
    Load(SceneName::LandingScreen, kLandingScene);
    LandingScreenRotation& orbit = Orbit();
    Pointer(PointerAction::Down, {500, 500});
    Pointer(PointerAction::Move, {450, 500});
    Pointer(PointerAction::Up, {450, 500});
    EXPECT_TRUE(orbit.isAntiClockWiseRotated);
    h.Seconds(1.9f);
    EXPECT_EQ(orbit.minimumRotationSpeed, 0);
    h.Seconds(1.2f);
    EXPECT_LT(orbit.minimumRotationSpeed, -0.8f);
    // A tap without movement counts as clockwise.
    Pointer(PointerAction::Down, {450, 500});
    Pointer(PointerAction::Up, {450, 500});
    EXPECT_TRUE(orbit.isClockWiseRotated);
    h.Seconds(3);
    EXPECT_GT(orbit.minimumRotationSpeed, 0.8f);
}

TEST_F(Backdrop, APopUpHoldsTheCameraButNotTheCars) {
    Load(SceneName::LandingScreen, kLandingScene);
    GameManager::instance->popUp = true;
    const engine::Quaternion before = Orbit().transform().localRotation();
    const float z = Cars().dynamicVehicle[0]->position().z;
    h.Seconds(2);
    EXPECT_TRUE(Orbit().transform().localRotation() == before);
    EXPECT_NE(Cars().dynamicVehicle[0]->position().z, z);
    GameManager::instance->popUp = false;
}

// The same hold reached as the player opens a pop-up: the settings panel from the header.
TEST_F(Backdrop, TheOpenedSettingsPanelHoldsTheCameraButNotTheCars) {
    ASSERT_TRUE(h.Tap("HeaderpanelCanvas/Header_Panel/SettingsButton"));
    // The camera may turn until the panel is up, so the rotation to compare with is taken only
    // after this second and the check that the panel shows.
    h.Seconds(1);
    ASSERT_TRUE(GameHarness::Shown("Settings_Canvas/SettingsPanel/Title"));
    const engine::Quaternion before = Orbit().transform().localRotation();
    const float z = Cars().dynamicVehicle[0]->position().z;
    h.Seconds(2);
    EXPECT_TRUE(Orbit().transform().localRotation() == before);
    EXPECT_NE(Cars().dynamicVehicle[0]->position().z, z);
}
