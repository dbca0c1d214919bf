/*
 * Feeds a traffic layout to the network client, builds a multiplayer race from it and checks what
 * the traffic manager made of it. The layout travels as JSON text, then as a parsed struct, then
 * as fields of the shared client, which have to be filled in the prepare callback. One test checks
 * the layout vehicle by vehicle, one checks that passed vehicles are not brought back, and one
 * checks that unusable layouts give way to the default traffic.
 */
#include <gtest/gtest.h>

#include "game/online/network_client.h"
#include "game/world/race_world.h"
#include "game/world/traffic_data.h"

using namespace game;

namespace {

RaceWorld::Setup RoomRace(TrafficData layout) {
    // The layout is captured by value, so the callback does not depend on the caller's object,
    // which may be a temporary.
    return {.location = City, .mode = Multiplayer, .prepare = [layout](GameManager& gm) {
                NetworkClient& net = *NetworkClient::instance;
                net.totalTrafficVehicles = layout.ttv;
                net.densitySpacing = layout.d;
                net.trafficVehicleOrder = layout.tvo;
                net.trafficVehicleLaneNumber = layout.tvln;
                net.trafficLaneMaxAccel = layout.tlma;
                net.trafficVehicleMaxSpeedReachingDuration = layout.tlms;
                gm.multiplayerLocation = City;
                gm.canStartRace = true;
            }};
}

TrafficData GoodLayout() {
    return TrafficData::FromJson(
        R"({"ttv":6,"tvo":[6,7,8,9,10,11],"tvln":[0,1,2,3,0,1],"tlma":[10,12,14,16],"tlms":[1.5,2,2.5,3],"d":50})");
}

}  // namespace

TEST(RoomTraffic, TheServersLayoutDrivesTheTraffic) {
    RaceWorld w(RoomRace(GoodLayout()));
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    ASSERT_EQ(t.VehicleCount(), 6);
    EXPECT_EQ(t.densitySpacing, 50);
    const int lanes[] = {0, 1, 2, 3, 0, 1};
    const float top[] = {10, 12, 14, 16};
    const float factor[] = {1.5f, 2, 2.5f, 3};
    // Speeds and factors are stored per lane, not per vehicle. Vehicle 4 drives in lane 0, so it
    // gets top[0] = 10 and factor[0] = 1.5, just like vehicle 0.
    for (int i = 0; i < 6; ++i) {
        const size_t v = size_t(i);
        EXPECT_EQ(t.laneNumber[v], lanes[i]);
        EXPECT_EQ(t.maxAcceleration[v], top[lanes[i]]);
        EXPECT_EQ(t.accelerationFactor[v], factor[lanes[i]]);
        EXPECT_EQ(t.minAcceleration[v], 7.5f);
        EXPECT_EQ(t.dynamicVehicleOvertakeScanTimeInterval[v], 3600);
    }
    EXPECT_EQ(t.dynamicVehicleType[0], TrafficManager::VehicleType::Truck);  // template 6
}

TEST(RoomTraffic, APassedVehicleDisappearsForGood) {
    RaceWorld w(RoomRace(GoodLayout()));
    w.speed = 60;
    w.Drive(12);
    TrafficManager& t = RaceWorld::Traffic();
    int hidden = 0;
    for (int i = 0; i < t.VehicleCount(); ++i) hidden += !t.dynamicVehicle[size_t(i)]->gameObject().activeSelf();
    EXPECT_GT(hidden, 0);
    w.Drive(12);
    int stillHidden = 0;
    for (int i = 0; i < t.VehicleCount(); ++i) stillHidden += !t.dynamicVehicle[size_t(i)]->gameObject().activeSelf();
    // The count may grow as more vehicles are passed, but a drop would mean that one had been
    // shown again.
    EXPECT_GE(stillHidden, hidden);
}

TEST(RoomTraffic, MalformedLayoutsFallBackToTheGamesOwnTraffic) {
    const char* bad[] = {
        R"({"ttv":1000000,"tvo":[1],"tvln":[1],"tlma":[1,2,3,4],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":2,"tvo":[4,99],"tvln":[0,1],"tlma":[1,2,3,4],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":2,"tvo":[4,5],"tvln":[0,7],"tlma":[1,2,3,4],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":2,"tvo":[4,5],"tvln":[0,1],"tlma":[1,2],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":-1})",
        "",
    };
    for (const char* text : bad) {
        RaceWorld w(RoomRace(TrafficData::FromJson(text)));
        w.speed = 40;
        w.Drive(3);
        // Twenty is the game's own number of vehicles. A layout accepted by mistake would show up
        // here, for example as 2 for the entries with "ttv":2.
        EXPECT_EQ(RaceWorld::Traffic().VehicleCount(), 20) << text;
    }
}
