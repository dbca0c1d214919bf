/*
 * Drives a race world past its first seconds, places traffic at known distances from the camera,
 * and checks how vehicles react to the horn and to contact with the player, and where the player
 * respawns. Tests write the player's state straight into the GameManager, call one TrafficManager
 * method and read its per-vehicle arrays, indexed by vehicle number. Horn and shove each have a
 * three-second pause, so a test that wants a second reaction must first let 3.1 s pass.
 */
#include <gtest/gtest.h>

#include "game/world/race_world.h"

using namespace game;

namespace {

struct Reactions : ::testing::Test {
    RaceWorld w{{.mode = Endless, .oneWay = true}};
    TrafficManager& t() { return RaceWorld::Traffic(); }
    // Read anew at each use, because the camera's z is not fixed over a test and placements are
    // meant relative to where it is now.
    float cz() const { return w.camera->position().z; }
    void SetUp() override { w.Drive(3.1f); }  // past the first 3 s, so the horn may act
};

}  // namespace

TEST_F(Reactions, HornActsOncePerThreeSecondsInASameDirectionLane) {
    w.carX = TrafficManager::laneXValue[1];
    w.Publish();
    // Vehicle 5 ahead of the player in lane 1, with no room beside it (heavy traffic level with it).
    w.Arrange({{5, 1, cz() + 30, 12, 14}, {6, 0, cz() + 30, 12, 14}, {7, 2, cz() + 30, 12, 14}});
    std::vector<float> acted;
    // An act is recognised by a change of lastHornedTime, so the value from before the loop must
    // be known or the first act could be miscounted.
    float last = t().lastHornedTime;
    for (int frame = 0; frame < 600; ++frame) {  // 10 s of holding the horn
        t().GoFastOrGiveWay();
        if (t().lastHornedTime != last) acted.push_back(engine::Time::time());
        last = t().lastHornedTime;
        w.harness.runtime->Step(1.0f / 60);
    }
    // The loop covers 600 / 60 = 10 s, so acts fall at about 0, 3, 6 and 9 s and the next would
    // come at 12 s.
    ASSERT_EQ(acted.size(), 4u);  // at 0 s, then after each further 3 s
    // An act can only fall on a frame, so the gap may exceed 3 s by up to one frame of 0.0167 s.
    for (size_t k = 1; k < acted.size(); ++k) EXPECT_NEAR(acted[k] - acted[k - 1], 3, 0.02f);
    EXPECT_EQ(RaceWorld::GM().userCarLaneNumber, 1);
}

TEST_F(Reactions, HornGetsTheVehicleAheadOutOfTheWayOrFaster) {
    w.carX = TrafficManager::laneXValue[1];
    w.Publish();
    // Room in lane 2: the vehicle moves over.
    w.Arrange({{5, 1, cz() + 30, 12, 14}});
    // Lane 0 has no vehicle arranged in it either, yet the expected move is to lane 2.
    t().GoFastOrGiveWay();
    EXPECT_EQ(t().laneNumber[5], 2);

    // No room: it stays and is given a top speed of 22 to 29.
    w.harness.Seconds(3.1f);
    w.Arrange({{5, 1, cz() + 30, 12, 14}, {6, 0, cz() + 30, 12, 14}, {7, 2, cz() + 30, 12, 14}});
    t().GoFastOrGiveWay();
    EXPECT_EQ(t().laneNumber[5], 1);
    EXPECT_GE(t().maxAcceleration[5], 22);
    EXPECT_LE(t().maxAcceleration[5], 29);
    // The factor is a third of the new top speed, for example 8 for 24. That is twice the sixth
    // that a rear hit gives further down.
    EXPECT_FLOAT_EQ(t().accelerationFactor[5], 2 * t().maxAcceleration[5] / 6);

    // A vehicle at exactly 30 ignores the horn; a heavy one keeps its speed.
    w.harness.Seconds(3.1f);
    w.Arrange({{5, 1, cz() + 30, 30, 30}});
    t().GoFastOrGiveWay();
    EXPECT_EQ(t().laneNumber[5], 1);
    w.harness.Seconds(3.1f);
    w.Arrange({{5, 1, cz() + 30, 12, 14}, {6, 0, cz() + 30, 12, 14}, {7, 2, cz() + 30, 12, 14}});
    // The neighbours in lanes 0 and 2 again rule out a lane change, so a top speed still at 14
    // shows that the weight of 35 stops the speed-up.
    t().dynamicVehicleWeight[5] = 35;
    t().GoFastOrGiveWay();
    EXPECT_EQ(t().maxAcceleration[5], 14);
}

// Builds its own world because the fixture's is one-way. Driving 3.1 s first rules out the opening
// pause as the reason for the horn's silence.
TEST(TrafficReactions, HornNeverActsFromTheOncomingLanes) {
    RaceWorld w({.mode = Endless, .oneWay = false});
    w.Drive(3.1f);
    w.carX = TrafficManager::laneXValue[0];
    w.Publish();
    for (int frame = 0; frame < 600; ++frame) {
        RaceWorld::Traffic().GoFastOrGiveWay();
        w.harness.runtime->Step(1.0f / 60);
    }
    EXPECT_EQ(RaceWorld::Traffic().lastHornedTime, 0);
}

TEST_F(Reactions, ContactShovesOncePerThreeSecondsAndPushesAheadFromBehind) {
    GameManager& gm = RaceWorld::GM();
    w.Arrange({{5, 2, cz() + 10, 20, 25}});
    gm.userCarSpeed = 100;
    gm.userCarLastCollisionSide = CollisionSide::Left;
    gm.majorCollision = false;
    t().CollisionHappened("TrafficVehicle_5", 1.75f, 0.35f, cz() + 7);
    EXPECT_FLOAT_EQ(t().acceleration[5], 30);  // 20 x (100 / 200 + 1)
    // No time has passed since the first contact, so the speed must stay at 30. A second shove
    // would make it 45.
    t().CollisionHappened("TrafficVehicle_5", 1.75f, 0.35f, cz() + 7);
    EXPECT_FLOAT_EQ(t().acceleration[5], 30);
    EXPECT_EQ(t().lastCollidedTrafficVehicleIndexWithUserCar, 5);

    // A rear hit: moved clear of the player's front, top speed 25 raised to 30.
    w.harness.Seconds(3.1f);
    gm.userCarLastCollisionSide = CollisionSide::Front;
    gm.userCarLength = 4;
    gm.userCarAcceleration = 0;
    const float playerZ = cz() + 7;
    t().CollisionHappened("TrafficVehicle_5", 1.75f, 0.35f, playerZ);
    const float length = t().dynamicVehicleSize[5].z, centre = t().dynamicVehicleCenter[5].z;
    // The vehicle's rear must clear the player's front: half the car's length of 4, plus half of
    // 85 % of the vehicle's length, less the offset of its centre from its position. A vehicle 4
    // long with its centre at 0 would stand 2 + 1.7 = 3.7 ahead of playerZ.
    EXPECT_NEAR(t().dynamicVehicle[5]->position().z, playerZ + 2 + length * 0.85f * 0.5f - centre, 1e-3f);
    EXPECT_EQ(t().maxAcceleration[5], 30);
    EXPECT_FLOAT_EQ(t().accelerationFactor[5], 5);
}

TEST_F(Reactions, MajorCollisionOnlySetsTheCrashCameraAndStopsTheVehicle) {
    GameManager& gm = RaceWorld::GM();
    w.Arrange({{5, 2, cz() + 10, 20, 25}});
    t().dynamicVehicleWeight[5] = 12;
    gm.majorCollision = true;
    gm.userCarLastCollisionSide = CollisionSide::Front;
    gm.postCollisionCameraCrash = false;
    const float z = t().dynamicVehicle[5]->position().z;
    t().CollisionHappened("TrafficVehicle_5", 1.75f + 1.4f, 0.35f, cz() + 7);
    EXPECT_TRUE(gm.postCollisionCameraCrash);
    // Still the arranged speed: the shove and the move ahead belong to minor contacts.
    EXPECT_EQ(t().acceleration[5], 20);
    EXPECT_EQ(t().dynamicVehicle[5]->position().z, z);
    // Takes no name and works on the vehicle of the last contact, so CollisionHappened has to come
    // first.
    t().StopLastCollidedTrafficVehicle();
    EXPECT_EQ(t().acceleration[5], 10);
    EXPECT_EQ(gm.postCollisionBackwardForce, 0);
}

// "TrafficVehicle_99" is well formed and parses to 99, so it must be turned down by the range of
// vehicles and not by its spelling.
TEST_F(Reactions, ContactWithAnUnknownNameChangesNothing) {
    for (const char* name : {"TrafficVehicle_", "TrafficVehicle_99", "TrafficVehicle_-1", "Car3"})
        t().CollisionHappened(name, 0, 0, 0);
    EXPECT_EQ(t().lastCollidedTrafficVehicleIndexWithUserCar, -1);
}

TEST_F(Reactions, RespawnPointIsJustAheadOfTheCameraInASameDirectionLane) {
    GameManager& gm = RaceWorld::GM();
    gm.userLastSelectedCar = 2;
    const float y = gm.carHeightAdjust[2];
    struct Case {
        const char* what;
        std::vector<RaceWorld::Placement> lane;
        float expectedZ;  // relative to the camera
    };
    for (int lane : {1, 2}) {
        // The point is 10 ahead of the camera, or 10 ahead of the last vehicle within 20: 15 gives
        // 25, and 5 with 12 gives 22. Where the next vehicle stands too close to that spot, as 25
        // does after 15, it falls back to 10.
        const Case cases[] = {
            {"empty lane", {}, 10},
            {"vehicle 15 ahead with room in front", {{5, lane, 15, 10, 10}}, 25},
            {"vehicle 15 ahead, next one 10 in front of it and beyond 20", {{5, lane, 15, 10, 10}, {6, lane, 25, 10, 10}}, 10},
            {"two close vehicles within 20", {{5, lane, 5, 10, 10}, {6, lane, 12, 10, 10}}, 22},
            {"first vehicle more than 20 ahead", {{5, lane, 25, 10, 10}}, 10},
            {"vehicle behind the camera only", {{5, lane, -5, 10, 10}}, 10},
        };
        for (const Case& c : cases) {
            std::vector<RaceWorld::Placement> placed;
            // The table holds distances from the camera, and Arrange is given world positions.
            for (auto p : c.lane) placed.push_back({p.vehicle, p.lane, cz() + p.z, p.speed, p.topSpeed});
            w.Arrange(placed);
            // Both methods are asked in the same one-way world; the first answers for lane 1 and
            // the second for lane 2.
            engine::Vector3 at = lane == 1 ? t().GetRebirthPositionForOneway() : t().GetRebirthPositionForTwoway();
            EXPECT_FLOAT_EQ(at.x, TrafficManager::laneXValue[size_t(lane)]) << c.what;
            EXPECT_FLOAT_EQ(at.y, y) << c.what;
            EXPECT_NEAR(at.z, cz() + c.expectedZ, 1e-3f) << c.what << " lane " << lane;
        }
    }
}
