/*
 * Checks the traffic lookups that need no running race, then the reading of the server's JSON. The
 * static lookups run over tables that pair an input with its expected answer, and a bare
 * TrafficManager is asked about vehicles it does not hold. A layout is tested in two steps:
 * FromJson builds a TrafficData, then Problem answers with an empty string if the layout is
 * usable.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/world/traffic_data.h"
#include "game/world/traffic_manager.h"

using game::TrafficData;
using game::TrafficManager;

// What follows the prefix must be digits alone, so "3a" and "-2" give -1. So does 99999999999,
// which does not fit a 32-bit int.
TEST(TrafficQueries, VehicleNumberIsReadAfterTheNamePrefix) {
    const std::pair<const char*, int> cases[] = {
        {"TrafficVehicle_0", 0},   {"TrafficVehicle_19", 19}, {"TrafficVehicle_", -1},
        {"TrafficVehicle_x", -1},  {"TrafficVehicle_3a", -1}, {"TrafficVehicle_-2", -1},
        {"Car3", -1},              {"", -1},                  {"TrafficVehicle_99999999999", -1},
    };
    for (auto [name, expected] : cases) EXPECT_EQ(TrafficManager::GetTrafficVehicleNumber(name), expected) << name;
}

// A boundary belongs to the lane on its right: -3.5 is lane 1, 0 is lane 2 and 3.5 is lane 3.
TEST(TrafficQueries, LaneOfAnXPosition) {
    const std::pair<float, int> cases[] = {
        {-7, 0}, {-3.51f, 0}, {-3.5f, 1}, {-0.01f, 1}, {0, 2}, {3.49f, 2}, {3.5f, 3}, {7, 3},
    };
    for (auto [x, lane] : cases) EXPECT_EQ(TrafficManager::GetVehicleLaneNumber(x), lane) << x;
}

TEST(TrafficQueries, VehicleTypeFromTag) {
    using T = TrafficManager::VehicleType;
    const std::pair<const char*, T> cases[] = {
        {"Car", T::Car},     {"Truck", T::Truck},         {"Van", T::Van},           {"Bus", T::Bus},
        {"Ambulance", T::Ambulance}, {"PoliceCar", T::PoliceCar}, {"ChaseCar", T::ChaseCar},
        {"Untagged", T::None}, {"car", T::None},
    };
    for (auto [tag, type] : cases) EXPECT_EQ(TrafficManager::GetVehicleType(tag), type) << tag;
}

TEST(TrafficQueries, QueriesOfAnUnknownVehicleAnswerSafely) {
    TrafficManager traffic;
    EXPECT_FALSE(traffic.IsOppositeLaneVehicle("TrafficVehicle_5"));
    // -1 is also what GetTrafficVehicleNumber gives for a bad name, so it can arrive here as an
    // index.
    EXPECT_FALSE(traffic.IsChaseCar(-1));
    EXPECT_EQ(traffic.IndicatorStatus(40), 0);
    EXPECT_EQ(traffic.BrakeLightStatus(-3), 0);
    EXPECT_EQ(traffic.GetTrafficVehicleAcceleration(0, 7), 0);
}

TEST(TrafficData, ReadsTheServerLayout) {
    TrafficData d = TrafficData::FromJson(
        R"({"ttv":2,"tvo":[4,7],"tvln":[0,3],"tlma":[10,12,14,16],"tlms":[1.5,2,2.5,3],"d":45})");
    EXPECT_EQ(d.ttv, 2);
    EXPECT_EQ(d.tvo, (std::vector<int>{4, 7}));
    EXPECT_EQ(d.tvln, (std::vector<int>{0, 3}));
    EXPECT_EQ(d.tlma, (std::vector<float>{10, 12, 14, 16}));
    EXPECT_EQ(d.tlms, (std::vector<float>{1.5f, 2, 2.5f, 3}));
    EXPECT_EQ(d.d, 45);
    EXPECT_EQ(d.Problem(10), "");
}

// The refusals cover a ttv that is not a positive whole number, tvo or tvln lists whose length
// differs from ttv, lanes outside 0 to 3, and tlma or tlms without exactly four entries. With
// Problem(10), a tvo entry of 10 is already too high.
TEST(TrafficData, MalformedLayoutsAreRefused) {
    const char* bad[] = {
        "not json",
        "{}",
        R"({"ttv":0,"tvo":[],"tvln":[],"tlma":[1,2,3,4],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":-4,"tvo":[],"tvln":[],"tlma":[1,2,3,4],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":3,"tvo":[4,5],"tvln":[0,1,2],"tlma":[1,2,3,4],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":2,"tvo":[4,5],"tvln":[0],"tlma":[1,2,3,4],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":2,"tvo":[4,5],"tvln":[0,4],"tlma":[1,2,3,4],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":2,"tvo":[4,5],"tvln":[-1,2],"tlma":[1,2,3,4],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":2,"tvo":[4,10],"tvln":[0,2],"tlma":[1,2,3,4],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":2,"tvo":[-1,5],"tvln":[0,2],"tlma":[1,2,3,4],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":2,"tvo":[4,5],"tvln":[0,2],"tlma":[1,2,3],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":2,"tvo":[4,5],"tvln":[0,2],"tlma":[1,2,3,4],"tlms":[1,2,3,4,5],"d":30})",
        R"({"ttv":2,"tvo":[4,"5"],"tvln":[0,2],"tlma":[1,2,3,4],"tlms":[1,2,3,4],"d":30})",
        R"({"ttv":2.5,"tvo":[4,5],"tvln":[0,2],"tlma":[1,2,3,4],"tlms":[1,2,3,4],"d":30})",
    };
    // Problem is called on whatever FromJson returns, so even text that is not JSON must yield an
    // object and not an exception.
    for (const char* text : bad) EXPECT_NE(TrafficData::FromJson(text).Problem(10), "") << text;
}
