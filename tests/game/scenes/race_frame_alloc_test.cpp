#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/support/steady_race.h"
#include "game/world/traffic_manager.h"
#include "support/alloc_counter.h"

using game::GameManager;

// A long race must not touch the heap frame after frame: no stutter from the allocator on a
// phone, and no slow growth over a half-hour run.
TEST(RaceFrameAllocations, SteadyRaceFramesAllocateNothing) {
    SteadyRace race;
    GameManager& gm = *GameManager::instance;
    ASSERT_TRUE(gm.gameStarted);
    ASSERT_EQ(game::TrafficManager::instance->VehicleCount(), 20);
    const float distanceBefore = gm.userTravelledDistance;

    const size_t before = test_support::AllocationCount();
    race.Frames(600);
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);

    // The frames measured were racing ones: the car moved on and the race did not stop.
    EXPECT_GT(gm.userTravelledDistance, distanceBefore);
    EXPECT_FALSE(gm.gameOver);
}
