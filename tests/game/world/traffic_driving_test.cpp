/*
 * Places a few vehicles at exact distances from the camera and checks how the traffic decides
 * between braking, following and changing lanes. State lives in parallel arrays of the traffic
 * manager, indexed by vehicle number, so a test arranges vehicles, runs a frame or calls one
 * decision method, and reads the arrays at the same index. Each race is first driven for 0.1 s so
 * that the traffic exists before it is rearranged. A lane change also takes a lock shared by all
 * vehicles, which is why several tests look at who holds it.
 */
#include <gtest/gtest.h>

#include "game/world/race_world.h"

using namespace game;
using Status = TrafficManager::VehicleMovementStatus;

TEST(TrafficDriving, RoomInTheTargetLane) {
    // Vehicle 5 leaves lane 3 of a one-way road for lane 2 with a gap of 30 ahead of it.
    struct Case {
        const char* what;
        // Positions in the table are relative to the camera. They are shifted by its z when the
        // vehicles are placed.
        std::vector<RaceWorld::Placement> lane2;
        bool changes;
    };
    // The own vehicle stands at 60 and drives 20. The two cases 39 behind differ only in speed: at
    // 25 the other one is closing in and blocks the change, at 10 it falls back and does not.
    // Ahead, the limit lies between 20 and 50, on either side of the own gap of 30.
    const Case cases[] = {
        {"empty lane", {}, true},
        {"slower vehicle overlapping 0.5 behind", {{6, 2, 59.5f, 10, 12}}, false},
        {"faster vehicle 39 behind", {{6, 2, 21, 25, 28}}, false},
        {"slower vehicle 39 behind", {{6, 2, 21, 10, 12}}, true},
        {"vehicle 20 ahead, closer than the own gap", {{6, 2, 80, 10, 12}}, false},
        {"vehicle 50 ahead, further than the own gap", {{6, 2, 110, 10, 12}}, true},
    };
    for (const Case& c : cases) {
        RaceWorld w({.mode = Endless, .oneWay = true});
        w.Drive(0.1f);
        TrafficManager& t = RaceWorld::Traffic();
        const float cz = w.camera->position().z;
        std::vector<RaceWorld::Placement> placed = {{5, 3, cz + 60, 20, 25}};
        for (auto p : c.lane2) placed.push_back({p.vehicle, p.lane, cz + p.z, p.speed, p.topSpeed});
        w.Arrange(placed);
        // Called directly, without a frame in between, so the positions are still exactly those of
        // the table.
        t.CheckForLongDriveGapInAdjacentLanes(5, 3, 30);
        EXPECT_EQ(t.laneNumber[5], c.changes ? 2 : 3) << c.what;
        if (c.changes) {
            EXPECT_EQ(t.dynamicVehicleIndicatorStatus[5], 1) << c.what;  // towards the lower lane: left
            EXPECT_TRUE(t.someOneIsOvertaking);
            EXPECT_EQ(t.overtakingVehicleIndex, 5);
            // (50 - 30) / 50 x 2 + 1
            EXPECT_FLOAT_EQ(t.dynamicVehicleOvertakeSteerSpeed[5], 1.8f);
        }
    }
}

TEST(TrafficDriving, TwoWayVehicleBlockedFromLaneTwoKeepsFollowingInLaneThree) {
    RaceWorld w({.mode = Endless, .oneWay = false});
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    const float cz = w.camera->position().z;
    // Vehicle 6 is 15 ahead and much slower, which calls for a lane change. Vehicle 7 is only 5
    // behind in lane 2 and faster, so that way is closed and braking is what remains.
    w.Arrange({{5, 3, cz + 60, 20, 25}, {6, 3, cz + 75, 10, 12}, {7, 2, cz + 55, 22, 25}});
    w.Drive(1.0f / 60);
    EXPECT_EQ(t.laneNumber[5], 3);
    EXPECT_EQ(t.trafficVehicleStatus[5], Status::Brake);
    EXPECT_FALSE(t.dynamicVehicleOnOvertake[5]);
}

TEST(TrafficDriving, OneLaneChangeAtATimeAndTheLowerNumberGoesFirst) {
    RaceWorld w({.mode = Endless, .oneWay = true});
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    const float cz = w.camera->position().z;
    // Two identical situations, 30 behind a slow vehicle, on opposite sides of the road. Both
    // vehicles 3 and 6 have a reason to move in the same frame, and only the lock decides between
    // them.
    w.Arrange({{3, 0, cz + 60, 20, 25}, {4, 0, cz + 90, 10, 12}, {6, 3, cz + 60, 20, 25}, {7, 3, cz + 90, 10, 12}});
    w.Drive(1.0f / 60);
    EXPECT_TRUE(t.dynamicVehicleOnOvertake[3]);
    EXPECT_EQ(t.laneNumber[3], 1);
    EXPECT_FALSE(t.dynamicVehicleOnOvertake[6]);
    EXPECT_EQ(t.laneNumber[6], 3);
    EXPECT_EQ(t.overtakingVehicleIndex, 3);
    // The lock is freed once the vehicle is within 0.33 of its new lane's centre.
    ASSERT_TRUE(w.harness.RunUntil([&] { return !t.someOneIsOvertaking; }, 10));
    EXPECT_LT(std::fabs(t.dynamicVehicle[3]->position().x - TrafficManager::laneXValue[1]), 0.33f);
    // The indicator goes off together with the release of the lock.
    EXPECT_EQ(t.dynamicVehicleIndicatorStatus[3], 0);
}

TEST(TrafficDriving, CareerTrafficLeavesLaneChangesToTheRivalsAndShowsNoIndicators) {
    RaceWorld w({.mode = CareerRace, .oneWay = true});
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    const int rivals = RaceWorld::GM().careerRaceModeNumberOfOpponents;
    const float cz = w.camera->position().z;
    // An ordinary vehicle and a rival, each behind a slow vehicle.
    w.Arrange({{10, 0, cz + 60, 20, 25}, {11, 0, cz + 90, 10, 12}, {0, 3, cz + 60, 32, 35}, {12, 3, cz + 90, 10, 12}});
    // Rivals take the lowest vehicle numbers, so vehicle 0 is one only if the race has at least
    // one.
    ASSERT_GE(rivals, 1);
    // Rivals depend on overtaking, so a top speed of 35 gives a scan every 0.1 here, while fast
    // vehicles in an endless race wait 0.2.
    EXPECT_FLOAT_EQ(t.SetOverTakeScanInterval(35), 0.1f);
    w.Drive(1.0f / 60);
    EXPECT_EQ(t.laneNumber[10], 0);
    EXPECT_EQ(t.laneNumber[0], 2);
    // The rival moved to the lower lane, which in an endless race would set the indicator to 1.
    // Here it has to stay off.
    EXPECT_EQ(t.dynamicVehicleIndicatorStatus[0], 0);
}

TEST(TrafficDriving, ScanIntervalByTopSpeed) {
    RaceWorld w({.mode = Endless});
    // The pairs sit on the edges of the bands: 31 and 30 separate the fast vehicles from the
    // middle ones, 15 and 14 the middle ones from the slow. Both 30 and 15 belong to the middle
    // band.
    const std::pair<float, float> cases[] = {{31, 0.2f}, {30, 30}, {15, 30}, {14, 40}, {10, 40}};
    for (auto [top, interval] : cases) EXPECT_FLOAT_EQ(RaceWorld::Traffic().SetOverTakeScanInterval(top), interval) << top;
}

TEST(TrafficDriving, BrakingBehindThePlayerGoesDownToSevenMetresPerSecond) {
    RaceWorld w({.mode = Endless, .oneWay = true});
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    const float cz = w.camera->position().z;
    w.carX = TrafficManager::laneXValue[2];
    // The player is about 7 ahead of the camera, so 13 behind the camera is 20 behind the player.
    w.Arrange({{5, 2, cz - 13, 15, 16}});  // the player 20 ahead in the same lane
    w.Drive(1);
    EXPECT_EQ(t.trafficVehicleStatus[5], Status::Brake);
    // Exactly 7 after a full second of braking from 15 shows a floor, not a value caught on the
    // way down.
    EXPECT_FLOAT_EQ(t.acceleration[5], 7);
}

TEST(TrafficDriving, OncomingHeadlightsFlashBetweenFiftyAndTenAheadWhileThePlayerIsOnTheirSide) {
    RaceWorld w({.mode = Endless, .oneWay = false});
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    int v = -1;
    // Takes the first vehicle that drives towards the player. A two-way road is needed for there
    // to be one.
    for (int i = 0; i < t.VehicleCount() && v < 0; ++i)
        if (!t.upwardDrive[size_t(i)]) v = i;
    ASSERT_GE(v, 0);
    struct Case { float ahead, playerX; bool before, after; };
    // Fifty is inside the range and 10 is outside. With the player on their own side at 1.75, the
    // last two cases show that the flag keeps its previous value and is not cleared.
    const Case cases[] = {
        {60, -1.75f, false, false}, {50, -1.75f, false, true}, {11, -1.75f, false, true},
        {10, -1.75f, true, false},  {30, 1.75f, true, true},   {30, 1.75f, false, false},
    };
    for (const Case& c : cases) {
        // All inputs are written by hand and the method is called without a frame, which could
        // recompute the distance.
        t.dynamicVehicleDistanceFromCamera[size_t(v)] = c.ahead;
        t.canBlinkFrontLight[size_t(v)] = c.before;
        RaceWorld::GM().userCarXPosition = c.playerX;
        t.CheckForOppositeLaneFrontLightBlink(v);
        EXPECT_EQ(t.canBlinkFrontLight[size_t(v)], c.after) << c.ahead << " " << c.playerX;
    }
}

// A rival does not brake for a player 30 ahead in its lane, but it still follows the slow
// vehicle between them: it brakes or overtakes, never drives through it.
TEST(TrafficDriving, CareerRivalPassingThePlayerStillFollowsTheVehicleAhead) {
    RaceWorld w({.mode = CareerRace, .oneWay = true});
    RaceWorld::GM().gameStarted = true;
    w.speed = 20;  // too fast for a dodge
    w.carX = TrafficManager::laneXValue[2];
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    ASSERT_GE(RaceWorld::GM().careerRaceModeNumberOfOpponents, 1);
    const float player = RaceWorld::GM().userCarPosition.z;
    // The rival starts 10 behind the slow vehicle and closes at about 22 per second. If it ignored
    // that vehicle, it would be through it after roughly 0.45 s, well within the 1.5 s driven
    // here.
    w.Arrange({{0, 2, player - 30, 32, 35}, {11, 2, player - 20, 10, 12}});
    for (int frame = 0; frame < 30; ++frame) {
        w.Drive(1.0f / 20);
        // Order matters only while both share a lane. After an overtake the rival may be in front.
        if (t.laneNumber[0] == t.laneNumber[11]) {
            ASSERT_LT(t.dynamicVehicle[0]->position().z, t.dynamicVehicle[11]->position().z) << "frame " << frame;
        }
    }
}
