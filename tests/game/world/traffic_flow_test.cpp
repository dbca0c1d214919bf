/*
 * Checks how traffic is reused and paced over a race: which vehicles are moved back ahead, into
 * which lane, and how fast they go in the different modes. Recycling is watched from outside, by
 * comparing positions with the camera or with the previous frame. Mode and direction are chosen
 * when the race is created, while locks, commands and speeds are changed between frames.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/world/race_world.h"

using namespace game;
using Status = TrafficManager::VehicleMovementStatus;

TEST(TrafficFlow, OneWayRecyclingFillsTheLanesInTurn) {
    RaceWorld w({.location = Green, .mode = Endless, .oneWay = true});
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    // Every vehicle has a time before which it may not be moved. Zero lifts that lock, so only its
    // position counts.
    for (int i = 0; i < t.VehicleCount(); ++i) t.dynamicVehicleTimeToReposition[size_t(i)] = 0;
    std::vector<float> lastZ(size_t(t.VehicleCount()));
    std::vector<int> lanes;
    w.speed = 60;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        for (int i = 0; i < t.VehicleCount(); ++i) lastZ[size_t(i)] = t.dynamicVehicle[size_t(i)]->position().z;
        w.Drive(1.0f / 60);
        // Normal driving covers a unit or so in a sixtieth of a second, so a jump of more than 200
        // can only be a recycling. The lane is read right after it.
        for (int i = 0; i < t.VehicleCount(); ++i)
            if (t.dynamicVehicle[size_t(i)]->position().z > lastZ[size_t(i)] + 200) lanes.push_back(t.laneNumber[size_t(i)]);
    }
    // Twelve recyclings are three full rounds of the four lanes, enough to show that the order
    // repeats.
    ASSERT_GE(lanes.size(), 12u);
    for (size_t k = 0; k < lanes.size(); ++k) EXPECT_EQ(lanes[k], int(k % 4)) << k;
}

TEST(TrafficFlow, ALockedVehicleIsNotRecycledBeforeItsTime) {
    RaceWorld w({.mode = Endless});
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    const float cameraZ = w.camera->position().z;
    w.Arrange({{3, 1, cameraZ + 30, 10, 10}, {4, 2, cameraZ + 30, 10, 10}});
    t.dynamicVehicleTimeToReposition[3] = engine::Time::time() + 1000;
    w.speed = 80;
    // In 2.5 s the camera gains 200 and the vehicles 25, which leaves them about 145 behind.
    w.Drive(2.5f);  // both fell more than 100 behind the camera
    EXPECT_LT(t.dynamicVehicle[3]->position().z, w.camera->position().z - 100);
    // Vehicle 4 has the same start and speed but no extended lock, so it is ahead again. That
    // shows the lock is what kept vehicle 3 back.
    EXPECT_GT(t.dynamicVehicle[4]->position().z, w.camera->position().z);
}

TEST(TrafficFlow, FarAheadTrafficIsHeldAtItsMinimumOnlyOutsideChase) {
    for (int mode : {Endless, Chase}) {
        RaceWorld w({.mode = mode});
        w.Drive(0.1f);
        TrafficManager& t = RaceWorld::Traffic();
        const float cameraZ = w.camera->position().z;
        // Vehicle 10: never a chase car, far ahead and with a free road.
        w.Arrange({{10, 1, cameraZ + 301, 14, 16}});
        w.Drive(1.0f / 60);
        // The vehicle is placed at a speed of 14. A single frame takes it down to the minimum in
        // an endless race, but not in a chase.
        if (mode == Endless) EXPECT_EQ(t.acceleration[10], t.minAcceleration[10]);
        else EXPECT_GT(t.acceleration[10], t.minAcceleration[10]);
    }
}

TEST(TrafficFlow, OncomingVehiclesKeepTheirLaneAndSpeedWhateverTheirCommand) {
    RaceWorld w({.mode = Endless, .oneWay = false});
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    int oncoming = -1;
    for (int i = 0; i < t.VehicleCount(); ++i)
        if (!t.upwardDrive[size_t(i)]) oncoming = i;
    ASSERT_GE(oncoming, 0);
    const size_t v = size_t(oncoming);
    EXPECT_TRUE(t.lane0VehicleMaxSpeed == 11 || t.lane0VehicleMaxSpeed == 17);
    // The two oncoming lanes get 11 and 17, in either order. The sum rules out the same speed in
    // both.
    EXPECT_EQ(t.lane0VehicleMaxSpeed + t.lane1VehicleMaxSpeed, 28);
    w.speed = 20;
    for (Status status : {Status::Accel, Status::Brake, Status::NoAccel}) {
        t.trafficVehicleStatus[v] = status;
        t.expectedXpos[v] = 3;  // a steering target it must ignore
        const float z = t.dynamicVehicle[v]->position().z;
        w.Drive(0.5f);
        const float laneSpeed = t.laneNumber[v] == 0 ? t.lane0VehicleMaxSpeed : t.lane1VehicleMaxSpeed;
        // Oncoming vehicles move towards smaller z at their lane speed plus 0.7 of the player's
        // speed. At 20 this gives 0.5 x (11 + 14) = 12.5 in one lane and 0.5 x (17 + 14) = 15.5 in
        // the other.
        EXPECT_NEAR(z - t.dynamicVehicle[v]->position().z, 0.5f * (laneSpeed + 0.7f * 20), 0.05f);
        EXPECT_EQ(t.dynamicVehicle[v]->position().x, TrafficManager::laneXValue[size_t(t.laneNumber[v])]);
        EXPECT_LE(t.laneNumber[v], 1);
    }
}

TEST(TrafficFlow, OneWayChaseTrafficStartsBehindTheCamera) {
    RaceWorld w({.mode = Chase, .oneWay = true});
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    EXPECT_EQ(t.TRAFFIC_STARTING_DISTANCE, -100);
    EXPECT_LT(t.dynamicVehicle[0]->position().z, w.camera->position().z);
}

TEST(TrafficFlow, FreeRideFromTheLayoutEditorHasInvisibleTraffic) {
    RaceWorld w({.mode = FreeRide});
    // Set before the first drive, so the traffic is already created with it.
    RaceWorld::GM().fromCustomisationButtonNotFromGamePlay = true;
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    // The vehicles still exist in full number. They are only inactive, so code that loops over
    // them keeps working.
    ASSERT_EQ(t.VehicleCount(), 20);
    for (int i = 0; i < t.VehicleCount(); ++i) EXPECT_FALSE(t.dynamicVehicle[size_t(i)]->gameObject().activeSelf());
}
