// Thirty simulated minutes of endless driving at top speed on each location, and of career
// levels and a chase at changing speeds: the lane lists stay consistent, the road and the
// traffic keep their sizes, and no list or pool grows.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/runtime.h"
#include "game/world/race_world.h"

using namespace game;

namespace {

// Every vehicle in exactly the list of its lane, linked to its neighbours there, and (unless
// `inOrderOfZ` is off) in order of z.
void ExpectConsistentLanes(const TrafficManager& t, int minute, bool inOrderOfZ = true) {
    std::vector<int> seen(size_t(t.VehicleCount()), 0);
    for (int lane = 0; lane < 4; ++lane) {
        const std::vector<int>& list = t.LaneList(lane);
        for (size_t k = 0; k < list.size(); ++k) {
            const int v = list[k];
            ASSERT_TRUE(t.IsValidVehicle(v));
            ++seen[size_t(v)];
            EXPECT_EQ(t.laneNumber[size_t(v)], lane) << "minute " << minute;
            EXPECT_EQ(t.dynamicVehicleBackwardIndex[size_t(v)], k == 0 ? -1 : list[k - 1]) << "minute " << minute;
            EXPECT_EQ(t.dynamicVehicleForwardIndex[size_t(v)], k + 1 == list.size() ? -1 : list[k + 1]) << "minute " << minute;
            if (k > 0 && inOrderOfZ) {
                EXPECT_LE(t.dynamicVehicle[size_t(list[k - 1])]->position().z, t.dynamicVehicle[size_t(v)]->position().z)
                    << "minute " << minute << " lane " << lane;
            }
        }
    }
    for (int v = 0; v < t.VehicleCount(); ++v) EXPECT_EQ(seen[size_t(v)], 1) << "vehicle " << v;
}

constexpr int kMinutes = 30;

class EndlessInvariants : public ::testing::TestWithParam<std::pair<int, bool>> {};

}  // namespace

TEST_P(EndlessInvariants, ThirtyMinutesAtTopSpeed) {
    const auto [location, oneWay] = GetParam();
    RaceWorld w({.location = location, .mode = Endless, .oneWay = oneWay});
    w.harness.dt = 1.0f / 20;
    RaceWorld::GM().gameStarted = true;
    w.speed = 80;  // about 290 km/h
    w.carX = TrafficManager::laneXValue[3];
    w.Drive(120);  // two minutes: past the first lap of the road and the traffic's first rounds
    TrafficManager& t = RaceWorld::Traffic();
    RoadManager& road = RaceWorld::Road();
    const size_t objects = w.harness.runtime->objects().size();
    const size_t sets = road.spawnedRoadsArray.size() + road.roadResourcePool.size();
    const size_t poolCapacity = road.roadResourcePool.capacity();
    std::array<size_t, 4> laneCapacity;
    for (int lane = 0; lane < 4; ++lane) laneCapacity[size_t(lane)] = t.LaneList(lane).capacity();
    for (int minute = 2; minute < kMinutes; ++minute) {
        w.Drive(60);
        ExpectConsistentLanes(t, minute);
        for (int lane = 0; lane < 4; ++lane) EXPECT_EQ(t.LaneList(lane).capacity(), laneCapacity[size_t(lane)]);
        ASSERT_EQ(t.VehicleCount(), 20);
        ASSERT_EQ(road.spawnedRoadsArray.size(), 8u);
        EXPECT_EQ(road.spawnedRoadsArray.size() + road.roadResourcePool.size(), sets) << "minute " << minute;
        EXPECT_EQ(w.harness.runtime->objects().size(), objects) << "minute " << minute;
        EXPECT_EQ(road.roadResourcePool.capacity(), poolCapacity);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLocation, EndlessInvariants,
                         ::testing::Values(std::pair{Green, true}, std::pair{City, true}, std::pair{MountainDay, false},
                                           std::pair{MountainNight, true}, std::pair{Snow, false}),
                         [](const ::testing::TestParamInfo<std::pair<int, bool>>& i) {
                             return std::string(kRaceScenes[size_t(i.param.first)]) + (i.param.second ? "_OneWay" : "_TwoWay");
                         });

namespace {

// A career level (0 to 49), or a chase for -1, and the seed of the race.
struct RivalCase {
    int level;
    uint64_t seed;
};
void PrintTo(const RivalCase& c, std::ostream* os) { *os << "career level " << c.level << ", seed " << c.seed; }
class RivalInvariants : public ::testing::TestWithParam<RivalCase> {};

}  // namespace

// The player drives slow and fast in turns, so rivals and chase cars catch up, dodge and
// overtake the player; the race never reaches its line.
TEST_P(RivalInvariants, ThirtyMinutesAmongRivals) {
    const auto [level, seed] = GetParam();
    RaceWorld w({.location = level < 0 ? Green : City, .mode = level < 0 ? Chase : CareerRace, .oneWay = true,
                 .seed = seed,
                 .prepare = [level](GameManager& gm) {
                     if (level >= 0) gm.careerRaceModeLevelNumber = level;
                     else gm.chaseModeLevelNumber = 5;
                 }});
    w.harness.dt = 1.0f / 20;
    GameManager& gm = RaceWorld::GM();
    gm.gameStarted = true;
    TrafficManager& t = RaceWorld::Traffic();
    auto far = [&gm] {
        gm.careerRaceModeDistance = 100000;  // km: no finish within the half hour
        gm.chaseModeTimer = 100000;
    };
    // Two minutes, slow then fast: past the road's and the traffic's first rounds.
    for (float speed : {14.0f, 45.0f}) {
        far();
        w.speed = speed;
        w.Drive(60);
    }
    const size_t objects = w.harness.runtime->objects().size();
    const int vehicles = t.VehicleCount();
    for (int minute = 2; minute < kMinutes; ++minute) {
        far();
        w.speed = minute % 2 == 0 ? 14.0f : 45.0f;
        w.carX = TrafficManager::laneXValue[size_t(minute % 4)];
        // Every second: a vehicle out of order may soon be recycled and hide it.
        for (int second = 0; second < 60; ++second) {
            w.Drive(1);
            ExpectConsistentLanes(t, minute);
            if (HasFailure()) return;
        }
        ASSERT_EQ(t.VehicleCount(), vehicles);
        EXPECT_EQ(w.harness.runtime->objects().size(), objects) << "minute " << minute;
        ASSERT_FALSE(gm.gameOver) << "minute " << minute;
    }
}

// Level 0 with seed 6 once had a rival drive through the vehicle ahead while passing the slow
// player; level 49 with seed 1 had traffic recycled behind a rival far ahead in its lane.
INSTANTIATE_TEST_SUITE_P(CareerAndChase, RivalInvariants,
                         ::testing::Values(RivalCase{0, 7}, RivalCase{0, 6}, RivalCase{15, 7}, RivalCase{49, 7},
                                           RivalCase{49, 1}, RivalCase{-1, 7}),
                         [](const auto& info) {
                             const RivalCase& c = info.param;
                             return (c.level < 0 ? std::string("Chase") : "Level" + std::to_string(c.level)) + "Seed" +
                                    std::to_string(c.seed);
                         });
