#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/world/race_world.h"
#include "game/world/road_set_light_controller.h"

using namespace game;

namespace {

// A room race on `location` with the server's start index; the road waits for the start.
RaceWorld::Setup Room(int location, int startIndex) {
    return {.location = location, .mode = Multiplayer, .prepare = [location, startIndex](GameManager& gm) {
                gm.multiplayerLocation = location;
                gm.multiplayerRoadSetStartIndex = startIndex;
                gm.canStartRace = true;
            }};
}

// The names come in the order of the alive list, which runs from the rearmost set to the farthest
// one ahead.
std::vector<std::string> AliveNames() {
    std::vector<std::string> names;
    for (auto& set : RaceWorld::Road().spawnedRoadsArray) names.push_back(set->name());
    return names;
}

}  // namespace

// The order has 79 entries. Eight sets from entry 74 take 74 to 78 and then 0 to 2, so the next
// one to lay is 74 + 8 - 79 = 3.
TEST(Road, GreenFromEntry74WrapsRoundItsOrder) {
    RaceWorld w(Room(Green, 9));
    w.harness.Frames(1);
    RoadManager& road = RaceWorld::Road();
    EXPECT_EQ(road.randomFirstRoadSetIndex, 74);
    EXPECT_EQ(AliveNames(), (std::vector<std::string>{"Set16", "Set17", "Set17", "Set17", "Set18", "Set7", "Set7", "Set7"}));
    EXPECT_EQ(road.roadSetToBeGeneratedArrayIndex, 3);
}

// With a start z of 5000 the eight sets lie at 4938, 5000, 5062 and so on up to 5372, so there is
// road behind the car from the first frame.
TEST(Road, FirstSetsStartOneSetBehindTheStartZ) {
    for (float startZ : {0.0f, 5000.0f}) {
        RaceWorld w({.location = Green, .mode = Endless, .prepare = [startZ](GameManager& gm) { gm.gameStartInitialZPos = startZ; }});
        w.harness.Frames(1);
        auto& sets = RaceWorld::Road().spawnedRoadsArray;
        ASSERT_EQ(sets.size(), 8u);
        for (size_t i = 0; i < sets.size(); ++i)
            EXPECT_FLOAT_EQ(sets[i]->transform().localPosition().z, startZ - 62 + 62 * float(i));
        EXPECT_EQ(sets[0]->transform().parent()->gameObject().name(), "RoadSetHolder");
    }
}

TEST(Road, RoomStartIndexIsSharedAndCheckedAgainstTheTable) {
    // `allowed` lists each start entry that passes: a single one where the room's index decides,
    // nine where the location draws at random.
    struct Case { int location, index; std::vector<int> allowed; };
    const Case cases[] = {
        {City, 2, {16}},
        {City, 7, {0}},                   // outside City's four starts: the first, the same for every racer
        {City, -1, {0}},
        {MountainDay, 99, {0}},
        {MountainNight, 5, {58}},
        {Snow, 0, {0, 2, 12, 18, 26, 34, 44, 52, 62}},  // Snow always draws its own
    };
    for (const Case& c : cases) {
        RaceWorld w(Room(c.location, c.index));
        const int start = RaceWorld::Road().randomFirstRoadSetIndex;
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), start), c.allowed.end()) << c.location << " " << c.index;
    }
}

TEST(Road, ARoomLocationOutsideTheFiveFallsBackToTheScenesOwn) {
    RaceWorld w(Room(City, 0));
    // The scene is already built; a fresh road reads the room's value as it wakes.
    RaceWorld::GM().multiplayerLocation = 9;
    w.harness.runtime->BeginBuild();
    engine::SceneObject& other = engine::SceneObject::Create("OtherRoad");
    auto& road = other.AddComponent<RoadManager>();
    BuildRoadManager(other, City);
    w.harness.runtime->EndBuild();
    w.harness.Frames(1);
    EXPECT_EQ(road.lastSelectedLocation, City);
    EXPECT_TRUE(road.HasRoad());
}

// A lap is 62 x 79 = 4898 of road, or about 2881 of driving, and each 40 s drive covers 4000. The
// first drive therefore makes all the sets, and the second must get by with those alive or in the
// pool.
TEST(Road, RecyclingKeepsEightSetsAndStopsCreatingAfterTheFirstLap) {
    RaceWorld w({.location = Green, .mode = Endless});
    RaceWorld::GM().gameStarted = true;
    w.speed = 100;
    w.Drive(40);  // more than one lap of the 79-entry order (62 x 79 / 1.7 of driving)
    RoadManager& road = RaceWorld::Road();
    EXPECT_EQ(road.spawnedRoadsArray.size(), 8u);
    EXPECT_TRUE(road.roadUniqueSetsArray.empty());
    EXPECT_EQ(road.numberOfLoopingSetsCreated, 79 + 16);
    const size_t made = road.spawnedRoadsArray.size() + road.roadResourcePool.size();
    w.Drive(40);
    EXPECT_EQ(road.spawnedRoadsArray.size() + road.roadResourcePool.size(), made);
    // The alive sets still follow the order, one after the other.
    const auto& order = road.roadOrderArray;
    // The oldest alive set lies eight entries behind the next one to lay. Adding the order's size
    // twice keeps the value from going negative before the remainder: for a next entry of 3, (3 -
    // 8 + 158) % 79 = 74.
    int entry = (road.roadSetToBeGeneratedArrayIndex - 8 + 2 * int(order.size())) % int(order.size());
    for (auto& set : road.spawnedRoadsArray) {
        EXPECT_EQ(set->name(), "Set" + std::to_string(order[size_t(entry)]));
        entry = (entry + 1) % int(order.size());
    }
}

TEST(Road, AmbientLoopsAreAddedOnlyToNewlyMadeSets) {
    auto countBeach = [] {
        int n = 0;
        for (auto* source : engine::SceneObject::FindObjectsOfType<engine::AudioSource>(true))
            if (source->gameObject().name().rfind("Set", 0) == 0 && source->clip == RaceWorld::Road().ambientSound_Beach) ++n;
        return n;
    };
    {
        // The inner blocks end the first world before the second is built, as the game's managers
        // are reached through a single instance. This drive covers 5100 of road, more than a lap,
        // and the count is still one.
        RaceWorld w(Room(Green, 0));  // entry 0
        w.speed = 100;
        w.Drive(30);
        EXPECT_EQ(countBeach(), 1);
    }
    {
        RaceWorld w(Room(Green, 5));  // entry 41
        w.speed = 100;
        w.Drive(60);
        EXPECT_EQ(countBeach(), 0);
    }
}

TEST(Road, CityTunnelFlagFollowsTheCarThroughEntry28) {
    RaceWorld w(Room(City, 2));  // entry 16
    GameManager& gm = RaceWorld::GM();
    RoadManager& road = RaceWorld::Road();
    w.speed = 40;
    auto driven = [&] {
        // The car's z and the road holder's shift together give the road covered; dividing by 1.7
        // turns that back into distance driven.
        return (gm.userCarPosition.z + std::fabs(engine::SceneObject::Find("RoadSetHolder")->transform().position().z)) / 1.7f;
    };
    // -1 means not seen yet. The loop ends once the flag has fallen, or after 60 s so that a flag
    // that never changes fails the test instead of hanging it.
    float rose = -1, fell = -1;
    for (int frame = 0; frame < 60 * 60 && fell < 0; ++frame) {
        const bool before = gm.insideTunnel;
        w.Drive(1.0f / 60);
        if (!before && gm.insideTunnel) {
            rose = driven();
            EXPECT_EQ(road.userCarCurrentSet, 28);
        }
        if (before && !gm.insideTunnel) fell = driven();
    }
    ASSERT_GT(rose, 0);
    ASSERT_GT(fell, 0);
    // The flag stays up for ten set lengths, 620 of road or about 365 of driving. The tolerance of
    // 2 leaves room for the steps of 40 / 60 per frame.
    EXPECT_NEAR(fell - rose, (62 + 62 * 9) / 1.7f, 2);
}

TEST(Road, PausedRoadStaysStillAndPassedSetsStayVisibleBeforeTheCountdownEnds) {
    RaceWorld w({.location = City, .mode = Endless});
    GameManager& gm = RaceWorld::GM();
    w.speed = 50;
    w.Drive(2);  // before the countdown's end
    ASSERT_FALSE(gm.gameStarted);
    ASSERT_FALSE(RaceWorld::Road().roadResourcePool.empty());
    engine::Transform& holder = engine::SceneObject::Find("RoadSetHolder")->transform();
    for (auto& parked : RaceWorld::Road().roadResourcePool) EXPECT_TRUE(parked->activeSelf());
    const float z = holder.position().z;
    const size_t parked = RaceWorld::Road().roadResourcePool.size();
    // `Drive` moves the camera even while the game is paused, here 100 units further, so an
    // unchanged pool shows that recycling stops too, not just the road's motion.
    for (int frame = 0; frame < 120; ++frame) {
        gm.isGamePaused = true;  // held against the countdown's own resume
        w.Drive(1.0f / 60);
    }
    EXPECT_EQ(holder.position().z, z);
    EXPECT_EQ(RaceWorld::Road().roadResourcePool.size(), parked);
}

TEST(Road, ResumedRunCatchesTheTrackingUpOneEntryPerFrame) {
    RaceWorld w({.location = City, .mode = Endless, .prepare = [](GameManager& gm) { gm.gameStartInitialZPos = 2000; }});
    // The camera goes 7 behind the start so that the published car stands at z 2000. The speed
    // stays 0, so the steps counted below come from the tracking catching up, not from driving.
    w.camera->SetPosition({0, 3, 2000 - 7});
    w.Drive(0.15f);  // the road holds still for its first 0.1 s
    const int start = RaceWorld::Road().userCarCurrentSet;
    w.Drive(1.0f / 60);
    EXPECT_EQ(RaceWorld::Road().userCarCurrentSet, start + 1);
    w.Drive(1.0f / 60);
    EXPECT_EQ(RaceWorld::Road().userCarCurrentSet, start + 2);
}

TEST(StreetLights, OnOnlyNearTheCamera) {
    RaceWorld w({.location = City, .mode = Endless});
    engine::SceneObject& set = engine::SceneObject::Create("LitSet");
    engine::SceneObject& lamps = engine::SceneObject::Create("StreetLight2", &set.transform());
    auto& lights = set.AddComponent<RoadSetLightController>();
    lights.streetLight2 = &lamps;
    const float cz = w.camera->position().z;
    set.transform().SetPosition({0, 0, cz + 500});
    w.harness.Frames(1);
    EXPECT_FALSE(lamps.activeSelf());
    // Both limits are themselves dark: lamps are lit from just above 60 behind the camera to just
    // below 150 ahead. The camera stands still, so `cz` holds for every case.
    const std::pair<float, bool> cases[] = {{149, true}, {150, false}, {-59, true}, {-60, false}, {0, true}};
    for (auto [ahead, on] : cases) {
        set.transform().SetPosition({0, 0, cz + ahead});
        w.harness.Frames(1);
        EXPECT_EQ(lamps.activeSelf(), on) << ahead;
    }
}
