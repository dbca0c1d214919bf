/*
 * Checks the race camera inside a full race: which view is chosen, the intro flight, following,
 * respawn, fading, and the parts dropped on weak devices. RaceFixture's Enter builds the race, and
 * its callback changes GameManager while that happens; later changes go through race.gm(). A view
 * comes from the stored preference, each change of view restarts the three-second intro, and only
 * after it does the camera follow the car, so the tests wait according to the phase they need.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/driving/camera_controller.h"
#include "game/driving/camera_fade_script.h"
#include "game/driving/camera_performance_manager.h"
#include "game/driving/three_d_audio_control_script.h"
#include "race_fixture.h"

using namespace game;

namespace {

// Fetched anew at each call because some tests enter several races, each with its own camera. Call
// it only once a race has been entered.
CameraController& Camera() { return *CameraController::instance; }

}  // namespace

TEST(RaceCamera, TheStoredViewOrThirdPerson) {
    {
        RaceFixture race;
        // First person is set here on purpose and must not survive: the stored preference decides,
        // and without one it is third person.
        race.Enter(0, [](GameManager& gm) { gm.cameraType = CameraTypeId::FirstPerson; });
        EXPECT_EQ(race.gm().cameraType, CameraTypeId::ThirdPerson) << "nothing stored";
        EXPECT_EQ(Camera().cam->fieldOfView, 60);
        EXPECT_EQ(race.gm().carMaxSwing, 1);
    }
    {
        RaceFixture race;
        // Written before Enter, because the preference is read while the race is set up.
        race.h.store.SetInt("CameraType", CameraTypeId::TopDown);
        race.Enter(0);
        EXPECT_EQ(race.gm().cameraType, CameraTypeId::TopDown);
        // The allowed swing goes with the view: 8 from the top, 1 in third person.
        EXPECT_EQ(race.gm().carMaxSwing, 8);
    }
}

TEST(RaceCamera, ChangingTheViewStoresItAndTopDownTurnsTheFogOff) {
    RaceFixture race;
    race.Enter(0);
    engine::RenderSettings::Get().fog = true;
    struct Step {
        void (CameraController::*select)();
        int view;
        bool fog;
    };
    // Top-down comes before each of the other views, so both must turn the fog back on.
    for (Step s : {Step{&CameraController::TopDownCamera, CameraTypeId::TopDown, false},
                   Step{&CameraController::FirstPersonCamera, CameraTypeId::FirstPerson, true},
                   Step{&CameraController::TopDownCamera, CameraTypeId::TopDown, false},
                   Step{&CameraController::ThirdPersonCamera, CameraTypeId::ThirdPerson, true}}) {
        (Camera().*s.select)();
        EXPECT_EQ(race.gm().cameraType, s.view);
        EXPECT_EQ(engine::Prefs::Get().GetInt("CameraType"), s.view);
        EXPECT_EQ(engine::RenderSettings::Get().fog, s.fog) << s.view;
        // Each change of view plays the intro again from its beginning.
        EXPECT_EQ(Camera().cameraStatus, "Intro");
        EXPECT_EQ(Camera().introTimeDuration, 3);
    }
}

TEST(RaceCamera, IntroEndsAfterThreeSecondsAndPublishesTheDistance) {
    RaceFixture race;
    race.Enter(0);
    EXPECT_EQ(race.gm().gameCameraTransform.get(), &Camera().transform());
    // 2.9 s and then 3.1 s lie on either side of the intro's end.
    race.Seconds(2.9f);
    EXPECT_EQ(Camera().cameraStatus, "Intro");
    race.Seconds(0.2f);
    EXPECT_EQ(Camera().cameraStatus, "InGame");
    EXPECT_TRUE(Camera().continueNormalCamera);
    EXPECT_EQ(race.gm().cameraDistance, Camera().cameraDistance);
    race.Seconds(2);
    // Third person follows 4 m behind, pulled back by the throttle's camera pull.
    const float behind = race.carTransform().position().z - Camera().transform().position().z;
    // An accelerationSpeed of 1, for example, would put the camera 4.3 m behind.
    EXPECT_NEAR(behind, 4 + 0.3f * race.gm().accelerationSpeed, 0.01f);
}

TEST(RaceCamera, APauseEndsTheFadeAtOnce) {
    RaceFixture race;
    race.Enter(0);
    CameraFadeScript& fade = *Camera().GetComponent<CameraFadeScript>();
    race.Seconds(0.2f);
    EXPECT_FALSE(fade.done);
    // After 0.2 s the fade has only begun, so the jump to -1 below cannot be its normal end.
    EXPECT_GT(fade.alpha, 0.7f);
    EXPECT_LT(fade.alpha, 1.01f);
    EXPECT_GT(engine::RenderSettings::Get().fadeColor.a, 0);
    engine::Time::SetTimeScale(0);
    race.Frames(1);
    EXPECT_EQ(fade.alpha, -1);
    EXPECT_TRUE(fade.done);
    EXPECT_EQ(engine::RenderSettings::Get().fadeColor.a, 0);
}

TEST(RaceCamera, RunsAheadDuringARespawnAndStopsAfterAWonChallenge) {
    RaceFixture race;
    race.Enter(0);
    // Lets the intro finish first, so the camera is following the car when the collision comes.
    race.Seconds(4.5f);
    race.gm().carCollision = race.gm().majorCollision = true;
    race.Frames(2);
    ASSERT_TRUE(race.gm().reBirth);
    race.gm().userCarLastAcceleration = 12;  // held while the car respawns
    const float cameraZ = Camera().transform().position().z, carZ = race.carTransform().position().z;
    // Drives the car backwards while the camera moves on, so the two positions must part.
    race.gm().postCollisionBackwardForce = 10;
    race.Seconds(1);
    // 12 m/s held for one second is 12 m, with 0.3 m allowed for the frame steps.
    EXPECT_NEAR(Camera().transform().position().z - cameraZ, 12, 0.3f) << "at the car's last speed";
    EXPECT_LT(race.carTransform().position().z, carZ) << "while the car moves back";

    race.Seconds(1.5f);
    race.gm().challengeCompleted = true;
    race.gm().gameOver = true;
    // One frame lets the camera see the flags before its resting place is noted.
    race.Frames(1);
    const engine::Vector3 stopped = Camera().transform().position();
    race.Seconds(1);
    // Exact equality, so even a slow drift would fail.
    EXPECT_EQ(Camera().transform().position(), stopped);
}

TEST(RaceCamera, FlyThroughUsesAtMostFourPoints) {
    RaceFixture race;
    // This last callback can use Camera(), so it runs once the camera exists and can replace the
    // flight's points before they are counted.
    race.Enter(0, {}, 0, false, [] {
        CameraController& c = Camera();
        // Six points are offered. The jump from 4 to 50 makes any use of the fifth visible in
        // targetX.
        c.targetPos = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {50, 50, 50}, {60, 60, 60}};
        c.yRotation = {0, 10, 20, 30, 40, 50};
        c.xRotation = {5, 5, 5, 5, 5, 5};
        c.targetTime = 0.9f;  // a point every 0.3 s
    });
    EXPECT_EQ(Camera().targetPoints, 4);
    float farthest = 0;
    for (int i = 0; i < 170; ++i) {
        race.Frames(1);
        // Keeps the maximum over all frames, as a brief visit to a later point could be gone again
        // by the end.
        farthest = std::max(farthest, Camera().targetX);
        EXPECT_LT(Camera().currentTargetPoint, 4);
    }
    // Exactly 4 means that the fourth point was reached and nothing beyond it.
    EXPECT_EQ(farthest, 4);
}

TEST(RaceCamera, PostProcessingGoesWhenTheGameSwitchesItOff) {
    for (bool on : {true, false}) {
        RaceFixture race;
        // Set during Enter, since the choice is acted on in the first frames. Each value gets a
        // fresh race.
        race.Enter(0, [&](GameManager& gm) { gm.postProcessing = on; });
        race.Frames(1);
        EXPECT_EQ(bool(engine::SceneObject::Find("Global Volume")), on);
        EXPECT_EQ(Camera().cam->postProcessing, on);
        EXPECT_FALSE(Camera().GetComponent<CameraPerformanceManager>()) << "removes itself";
    }
}

TEST(RaceCamera, ALowEndDeviceDropsTheThreeDSoundObject) {
    for (bool lowEnd : {false, true}) {
        RaceFixture race;
        race.Enter(0, [&](GameManager& gm) { gm.lowEndDevice = lowEnd; });
        race.Frames(2);
        auto* script = Camera().GetComponent<ThreeDAudioControlScript>();
        ASSERT_TRUE(script);
        // The script stays on the camera in both cases; only the sound object it refers to goes.
        EXPECT_EQ(bool(script->audioObject), !lowEnd) << lowEnd;
        EXPECT_EQ(bool(engine::SceneObject::Find("AeroPlane")), !lowEnd) << lowEnd;
    }
}

// The glide's first point gets no time of its own at the start, so the default 3 s intro
// reaches the point behind the car before it ends.
TEST(RaceCamera, TheFlyThroughReachesItsLastPointWithinTheIntro) {
    RaceFixture race;
    race.Enter(0);
    race.Seconds(2.9f);
    // Points are counted from 0, so the last index is one less than their number.
    EXPECT_EQ(Camera().currentTargetPoint, Camera().targetPoints - 1) << "the last point, behind the car, by the intro's end";
}
