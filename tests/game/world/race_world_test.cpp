/*
 * Builds whole race scenes through `RaceWorld` and checks that each location gets its eight road
 * sets and twenty vehicles, and that a challenge keeps to its own road.
 */
#include <gtest/gtest.h>

#include "game/world/race_world.h"

using namespace game;

TEST(RaceWorld, EveryLocationBuildsItsRoadAndTraffic) {
    for (int location = 0; location < kLocationCount; ++location) {
        RaceWorld w({.location = location});
        w.speed = 30;
        w.Drive(3);
        engine::SceneObject* holder = engine::SceneObject::Find("RoadSetHolder");
        ASSERT_NE(holder, nullptr) << location;
        EXPECT_EQ(RaceWorld::Road().spawnedRoadsArray.size(), 8u) << location;
        EXPECT_EQ(RaceWorld::Traffic().VehicleCount(), 20) << location;
        EXPECT_NE(engine::SceneObject::Find("TrafficVehicle_19"), nullptr) << location;
    }
}

// A challenge race drives its own location's road, whatever location the player picked last
// for the other modes.
TEST(RaceWorld, AChallengeDrivesItsOwnLocationsRoad) {
    // `prepare` runs after `RaceWorld` has written City to both location fields, so Snow replaces
    // only the player's pick and `challengeModeLocation` stays City.
    RaceWorld w({.location = City, .mode = Challenge, .prepare = [](GameManager& gm) {
                     gm.userLastSelectedLocation = Snow;
                 }});
    EXPECT_EQ(RaceWorld::GM().userLastSelectedLocation, Snow);
    EXPECT_EQ(RaceWorld::Road().lastSelectedLocation, City);
    ASSERT_FALSE(RaceWorld::Road().spawnedRoadsArray.empty());
}
