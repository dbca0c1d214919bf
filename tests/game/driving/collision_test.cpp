/*
 * Follows a contact in two halves that meet in the flags of GameManager. The record tests hand a
 * made-up collision to CustomCollisionTrigger and read what it writes: side, point and whether the
 * hit is major in GameManager, and the struck vehicle's index in TrafficManager. The response
 * tests skip that step, set the flags by hand and run frames to see how speed, penalty, respawn or
 * loss follow in the chosen mode. Speeds are written just before a report or the tested frame,
 * because running frames would change them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collision.h"
#include "engine/physics/box_collider.h"
#include "game/driving/collision_manager.h"
#include "game/world/traffic_manager.h"
#include "race_fixture.h"

using namespace game;

namespace {

// The path names Car0, so this works in races entered with car 0.
CollisionManager& Contacts() {
    return *engine::SceneObject::Find(std::string("Car0/Body"))->GetComponent<CollisionManager>();
}

// A contact report as the physics step gives it: one point with a normal from the other
// collider towards the car.
engine::Collision Report(engine::SceneObject& other, engine::Vector3 point, engine::Vector3 normal) {
    engine::Collision c;
    c.gameObject = &other;
    c.transform = &other.transform();
    c.collider = other.GetComponentInChildren<engine::Collider>(true);
    c.contacts.push_back({point, normal, -0.1f});
    return c;
}

// A race with traffic on the road, the car's speed and shown speed set for the report.
struct TrafficRace : RaceFixture {
    // Hides the base Enter and fixes car 0, the green road and traffic. The short wait lets
    // vehicles appear; the count is checked because the tests address numbers 2 and 3.
    void Enter(const std::function<void(GameManager&)>& setup = {}) {
        RaceFixture::Enter(0, setup, LocationId::Green, true);
        Seconds(0.2f);
        ASSERT_TRUE(TrafficManager::instance);
        ASSERT_GT(TrafficManager::instance->VehicleCount(), 4);
    }
    engine::SceneObject& Vehicle(int i) { return *engine::SceneObject::Find("TrafficVehicle_" + std::to_string(i)); }
    void Speeds(float carMps, float vehicleMps, int vehicle = 3) {
        gm().userCarAcceleration = carMps;
        // The shown speed is rounded up to whole km/h: 10 m/s gives 36, and 27.8 m/s gives 100.08
        // and so 101.
        gm().userCarSpeed = int(std::ceil(carMps * 3.6f));
        TrafficManager::instance->acceleration[size_t(vehicle)] = vehicleMps;
    }
};

}  // namespace

TEST(CollisionRecord, SideFromTheContactMarkers) {
    TrafficRace race;
    race.Enter();
    struct Case {
        const char* name;
        engine::Vector3 normal;
        CollisionSide side;
    };
    // The car faces +z and the normal points towards it, so a vehicle ahead reports -z and one on
    // the right -x. A slanted normal goes to its larger part, here 0.95 along z against 0.3 along
    // x. A vertical one counts as front.
    const Case cases[] = {
        {"vehicle ahead", {0, 0, -1}, CollisionSide::Front},  {"vehicle behind", {0, 0, 1}, CollisionSide::Back},
        {"vehicle on the right", {-1, 0, 0}, CollisionSide::Right}, {"vehicle on the left", {1, 0, 0}, CollisionSide::Left},
        {"straight up", {0, 1, 0}, CollisionSide::Front},
        {"mostly ahead", {0.3f, 0, -0.95f}, CollisionSide::Front},
    };
    for (const Case& c : cases) {
        race.Speeds(10, 10);
        Contacts().CustomCollisionTrigger(Report(race.Vehicle(3), {0.5f, 0.6f, 2}, c.normal));
        EXPECT_EQ(race.gm().userCarLastCollisionSide, c.side) << c.name;
        EXPECT_TRUE(race.gm().carCollision) << c.name;
        EXPECT_EQ(race.gm().collisionPoint, (engine::Vector3{0.5f, 0.6f, 2})) << c.name;
    }
    // Without contact points the markers keep their places, and with them the side.
    engine::Collision bare = Report(race.Vehicle(3), {}, {});
    bare.contacts.clear();
    Contacts().CustomCollisionTrigger(bare);
    // Front is what the last row of the table left behind, so a new last row with another side
    // would change this expectation.
    EXPECT_EQ(race.gm().userCarLastCollisionSide, CollisionSide::Front);
}

TEST(CollisionRecord, MajorBySpeedRatioAndOncomingTraffic) {
    struct Case {
        const char* name;
        bool oneWay;
        int mode;
        bool vehicleOncoming;
        float car, vehicle;  // m/s
        bool major;
    };
    // On a one-way road equal speeds stay minor, 0 against 0 included, while a clear difference
    // either way can be major. The standing car shows that proportion is not enough: at a shown 79
    // km/h the hit is still minor. Taking off 0.01 m/s keeps Speeds at 79, since 78.96 rounds up
    // to 79 but a hair above 79 would give 80. An oncoming car makes even 10 against 9 major.
    const Case cases[] = {
        {"100 km/h into 60 km/h", true, GameModeId::FreeRide, false, 27.8f, 16.7f, true},
        {"79 km/h into a standing car", true, GameModeId::FreeRide, false, 79 / 3.6f - 0.01f, 0, false},
        {"equal speeds", true, GameModeId::FreeRide, false, 40, 40, false},
        {"both standing", true, GameModeId::FreeRide, false, 0, 0, false},
        {"faster vehicle from behind", true, GameModeId::FreeRide, false, 27.8f, 60, true},
        {"slow hit on an oncoming car", false, GameModeId::FreeRide, true, 10, 9, true},
        {"same-direction car on a two-way road", false, GameModeId::FreeRide, false, 10, 9, false},
        {"multiplayer never by speed", true, GameModeId::Multiplayer, false, 60, 5, false},
    };
    for (const Case& c : cases) {
        TrafficRace race;
        race.Enter([&](GameManager& gm) {
            gm.oneWay = c.oneWay;
            gm.userLastSelectedGameMode = c.mode;
        });
        TrafficManager& traffic = *TrafficManager::instance;
        int vehicle = -1;
        // Takes the first vehicle driving the wanted way; upwardDrive is false for oncoming ones,
        // hence the negated flag. If none fits, vehicle stays -1 and the assertion below stops the
        // test.
        for (int i = 0; i < traffic.VehicleCount() && vehicle < 0; ++i)
            if (traffic.upwardDrive[size_t(i)] == !c.vehicleOncoming) vehicle = i;
        ASSERT_GE(vehicle, 0) << c.name;
        race.Speeds(c.car, c.vehicle, vehicle);
        race.gm().majorCollision = false;
        Contacts().CustomCollisionTrigger(Report(race.Vehicle(vehicle), {0, 0.5f, 2}, {0, 0, -1}));
        EXPECT_EQ(race.gm().majorCollision, c.major) << c.name;
    }
}

TEST(CollisionRecord, OnlyTrafficVehiclesAreReportedToTraffic) {
    TrafficRace race;
    race.Enter();
    TrafficManager& traffic = *TrafficManager::instance;
    engine::SceneObject& barrier = engine::SceneObject::Create("Barrier");
    barrier.AddComponent<engine::BoxCollider>();
    // One object takes names that come ever closer to a vehicle's: no prefix, no number, a
    // non-number and a number far beyond the count. The -7 is no vehicle's index, so finding it
    // again proves nothing was written.
    for (const char* name : {"Barrier", "TrafficVehicle_", "TrafficVehicle_x7", "TrafficVehicle_99999999"}) {
        barrier.SetName(name);
        traffic.lastCollidedTrafficVehicleIndexWithUserCar = -7;
        race.gm().carCollision = false;
        Contacts().CustomCollisionTrigger(Report(barrier, {0, 0.5f, 2}, {0, 0, -1}));
        EXPECT_EQ(traffic.lastCollidedTrafficVehicleIndexWithUserCar, -7) << name;
        EXPECT_TRUE(race.gm().carCollision) << name << ": still a contact of the car";
    }
    race.gm().carCollision = false;
    Contacts().CustomCollisionTrigger(Report(*engine::SceneObject::Find("OverTakeMonitor"), {0, 0.5f, 2}, {0, 0, -1}));
    EXPECT_FALSE(race.gm().carCollision) << "the overtake box is no contact";
    race.Speeds(20, 20, 2);
    Contacts().CustomCollisionTrigger(Report(race.Vehicle(2), {0, 0.5f, 2}, {0, 0, -1}));
    EXPECT_EQ(traffic.lastCollidedTrafficVehicleIndexWithUserCar, 2);
}

TEST(CollisionResponse, MinorContactsBySide) {
    struct Case {
        const char* name;
        int mode;
        CollisionSide side;
        float speedBefore;
        // A value of 30, the starting speed, stands for coasting with no response; other values
        // from 0 up are taken as the exact speed.
        float speedAfterOneFrame;  // < 0: speed less minSpeed x dt
        bool sparks;
    };
    constexpr float kMin = 8.33f;
    const Case cases[] = {
        {"side scrape slows", GameModeId::FreeRide, CollisionSide::Left, 30, -1, true},
        {"side scrape at the lowest speed", GameModeId::FreeRide, CollisionSide::Right, kMin, kMin, true},
        {"front always to the lowest speed", GameModeId::FreeRide, CollisionSide::Front, 30, kMin, true},
        {"multiplayer side to the lowest speed", GameModeId::Multiplayer, CollisionSide::Right, 30, kMin, true},
        {"back: nothing", GameModeId::FreeRide, CollisionSide::Back, 30, 30, false},
        {"no side: nothing", GameModeId::FreeRide, CollisionSide::None, 30, 30, false},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        race.Enter(0, [&](GameManager& gm) {
            gm.userLastSelectedGameMode = c.mode;
            // Under manual acceleration with no button pressed the car just coasts, so the
            // expected speed can be worked out from the coasting and the response alone.
            gm.autoAcceleration = AccelerationMode::Manual;
        });
        race.StartedByServer();
        race.Seconds(3.5f);
        CarController& car = race.car();
        race.gm().carCollision = true;
        race.gm().userCarLastCollisionSide = c.side;
        car.acceleration = c.speedBefore;
        // The coasting of the frame comes first; the response follows it.
        const float coasted = std::max(c.speedBefore - car.noAcceleration * race.h.dt, kMin);
        race.Frames(1);
        // With a dt of 0.02 s, for example, a side scrape takes 8.33 x 0.02, about 0.167 m/s, on
        // top of the coasting.
        const float expected = c.speedAfterOneFrame < 0 ? coasted - kMin * race.h.dt
                               : c.speedAfterOneFrame == 30 ? coasted
                                                            : c.speedAfterOneFrame;
        EXPECT_NEAR(car.acceleration, expected, 1e-3f) << c.name;
        EXPECT_EQ(car.sparkEnabled, c.sparks) << c.name;
        EXPECT_FALSE(race.gm().gameOver) << c.name;
    }
}

TEST(CollisionResponse, MultiplayerPenaltyAtMostOncePerSecond) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) { gm.userLastSelectedGameMode = GameModeId::Multiplayer; });
    race.gm().carCollision = true;
    race.gm().userCarLastCollisionSide = CollisionSide::Left;
    // The contact flag is set once and not renewed here, so the spacing comes from the limit
    // itself. Stopping midway between two counted contacts means a frame more or less cannot
    // change the count of three.
    race.Seconds(2.5f);  // contacts at 0, 1 and 2 s count
    // At the lowest speed the penalty is its floor of 0.5 s.
    EXPECT_NEAR(race.gm().multiplayerUserTotalTimePenalty, 1.5f, 1e-4f);
    EXPECT_NEAR(race.gm().multiplayerUserTime, 1.5f, 0.05f);
    EXPECT_FALSE(race.gm().multiplayerCleanDrive);
}

TEST(CollisionResponse, MajorCollisionRespawnsOrEndsTheRacePerMode) {
    struct Case {
        const char* name;
        int mode;
        bool oneWay;
        bool respawn;
        float heldSpeed;
        // Names the flag a losing mode has to set; for Endless it is gameOver itself. It is read
        // just for rows without a respawn, so those must not leave it null.
        bool GameManager::*lost;
    };
    const Case cases[] = {
        {"free ride one-way crawls", GameModeId::FreeRide, true, true, 9, nullptr},
        {"time trial two-way stops", GameModeId::TimeTrial, false, true, 0, nullptr},
        {"career respawns", GameModeId::CareerRace, true, true, 9, nullptr},
        {"multiplayer one-way at the lowest speed", GameModeId::Multiplayer, true, true, 8.33f, nullptr},
        {"endless ends", GameModeId::Endless, true, false, 0, &GameManager::gameOver},
        {"chase is lost", GameModeId::Chase, true, false, 0, &GameManager::chaseFailed},
        {"challenge is lost", GameModeId::Challenge, true, false, 0, &GameManager::challengeFailed},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        race.Enter(0, [&](GameManager& gm) {
            gm.userLastSelectedGameMode = c.mode;
            gm.oneWay = c.oneWay;
        });
        race.StartedByServer();
        race.Seconds(1);
        race.gm().carCollision = race.gm().majorCollision = true;
        race.Frames(2);
        EXPECT_EQ(race.gm().reBirth, c.respawn) << c.name;
        if (!c.respawn) {
            EXPECT_TRUE(race.gm().gameOver) << c.name;
            EXPECT_TRUE(race.gm().*c.lost) << c.name;
            continue;
        }
        race.Seconds(1);
        // One second in, the car is still held: 0 on the two-way road, a crawl on the one-way
        // ones. After 1.1 s more the respawn is over and the collision flags are cleared.
        EXPECT_EQ(race.car().acceleration, c.heldSpeed) << c.name;
        race.Seconds(1.1f);
        EXPECT_FALSE(race.gm().reBirth) << c.name;
        EXPECT_FALSE(race.gm().majorCollision) << c.name;
        EXPECT_FALSE(race.gm().carCollision) << c.name;
        EXPECT_FALSE(race.gm().gameOver) << c.name;
    }
}

TEST(CollisionResponse, AnyContactEndsACleanDriveChallenge) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) {
        gm.userLastSelectedGameMode = GameModeId::Challenge;
        gm.challengeId = -1;  // no table row: the race keeps the type set here
        gm.typeOfChallenge = ChallengeTypes::CleanDrive;
    });
    race.Seconds(1);
    race.gm().carCollision = true;
    // A contact from behind has no effect on speed in the minor-contact cases, so the loss comes
    // from the challenge rule.
    race.gm().userCarLastCollisionSide = CollisionSide::Back;
    race.Frames(2);
    EXPECT_TRUE(race.gm().challengeFailed);
    EXPECT_TRUE(race.gm().gameOver);
}
