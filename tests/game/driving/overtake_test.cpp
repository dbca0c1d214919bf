/*
 * Checks when passing a vehicle counts as an overtake. The first two tests run on an empty road
 * and hand CrossedUserCar a position and a tag, with the shown speed written just before. The last
 * one uses real traffic and physics: a vehicle stands in the OverTakeMonitor box, and its collider
 * is either switched off there or left behind as the car drives on. Results are read from the
 * counters in GameManager.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/world/traffic_manager.h"
#include "race_fixture.h"

using namespace game;

TEST(Overtakes, APassCountsBehindTheBoxCloseByAndAboveTheMark) {
    struct Case {
        const char* name;
        float dx, dz;  // vehicle from the car and from the box
        int shownSpeed;
        bool counts;
    };
    // Each refused case breaks just one condition: behind the box, close enough sideways, or
    // faster than 100.
    const Case cases[] = {
        {"close pass at speed", 2, -0.5f, 120, true},  {"ahead of the box", 2, 0.5f, 120, false},
        {"too far aside", 3.6f, -0.5f, 120, false},    {"at the mark", 2, -0.5f, 100, false},
        {"other side, close", -3.4f, -0.5f, 101, true},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        race.Enter(0);
        race.Seconds(0.5f);
        race.gm().userCarSpeed = c.shownSpeed;
        const engine::Vector3 car = race.carTransform().position();
        const float boxZ = engine::SceneObject::Find("OverTakeMonitor")->transform().position().z;
        // The side distance is taken from the car but the passing line from the box, so the point
        // combines the two.
        race.car().CrossedUserCar(car.x + c.dx, boxZ + c.dz, "Untagged");
        EXPECT_EQ(race.gm().totalOvertakes, c.counts ? 1 : 0) << c.name;
        if (c.counts) {
            EXPECT_EQ(race.gm().lastOverTookVehicleLaneNumber, TrafficManager::GetVehicleLaneNumber(car.x + c.dx));
        }
    }
}

TEST(Overtakes, CombosWithinThreeSecondsAndTrucks) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) { gm.userLastSelectedGameMode = GameModeId::Endless; });
    race.Seconds(0.5f);
    auto pass = [&](const char* tag) {
        // Written again for each pass, because the frames in between work the shown speed out
        // anew.
        race.gm().userCarSpeed = 150;
        const float boxZ = engine::SceneObject::Find("OverTakeMonitor")->transform().position().z;
        race.car().CrossedUserCar(race.carTransform().position().x + 2, boxZ - 1, tag);
    };
    pass("Truck");
    race.Seconds(1);
    pass("Untagged");
    EXPECT_EQ(race.gm().overtakeCombos, 2);
    EXPECT_TRUE(race.gm().canDecrementComboSlider);
    EXPECT_EQ(race.gm().trafficVechicleTruckCount, 1);
    // The bonus is 100 times the combo count, here 2 * 100.
    EXPECT_EQ(race.car().overTakeComboBonus, 200);
    race.Seconds(3.1f);
    pass("Untagged");
    EXPECT_EQ(race.gm().overtakeCombos, 1) << "the combo broke after 3 s";
    EXPECT_EQ(race.gm().totalOvertakes, 3);
}

// A vehicle whose collider is switched off while it touches the overtake box has not passed
// the car; one that leaves the box behind the car has.
TEST(Overtakes, ASwitchedOffColliderIsNoPass) {
    RaceFixture race;
    race.Enter(0, {}, LocationId::Green, true);
    race.Seconds(0.2f);
    race.gm().stopGameMovements = true;  // the traffic stands where the test puts it
    engine::SceneObject& vehicle = *engine::SceneObject::Find("TrafficVehicle_3");
    engine::Collider& collider = *vehicle.GetComponentInChildren<engine::Collider>(true);
    auto place = [&] {
        const engine::Vector3 car = race.carTransform().position();
        const float boxZ = engine::SceneObject::Find("OverTakeMonitor")->transform().position().z;
        vehicle.transform().SetPosition({car.x + 3, vehicle.transform().position().y, boxZ});
    };
    // 40 m/s is shown as 144 km/h, above the mark of 100. It is set again before each frame so
    // that the car cannot drop below the mark before the box lets go of the vehicle.
    auto fast = [&] { race.car().acceleration = 40; };

    collider.SetEnabled(true);
    fast();
    place();
    // One frame with the collider on lets the box register the contact. Without it, switching the
    // collider off would end nothing and the check below would prove nothing.
    race.Frames(1);
    collider.SetEnabled(false);
    fast();
    race.Frames(1);
    EXPECT_EQ(race.gm().totalOvertakes, 0) << "switched off";

    collider.SetEnabled(true);
    place();
    fast();
    race.Frames(1);
    for (int i = 0; i < 30; ++i) {
        fast();
        race.Frames(1);  // the car, and the box with it, move on past the standing vehicle
    }
    EXPECT_EQ(race.gm().totalOvertakes, 1) << "left behind";
}
