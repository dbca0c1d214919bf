/*
 * Boots the game with a stored BTIS text and checks that LookForRetention turns it into a date
 * only after its delay, and not at all when the text is malformed or names an impossible day.
 */
#include <gtest/gtest.h>

#include "game/core/look_for_retention.h"
#include "game/support/game_harness.h"

using namespace game;

TEST(LookForRetention, ReadsTheStoredFirstVisitTwoSecondsAfterStart) {
    struct Case {
        const char* stored;
        bool read;
        engine::DateTime time;
    };
    const Case cases[] = {
        {"25:11:30:21:07:45", true, {2025, 11, 30, 21, 7, 45, 0}},
        {"26:02:29:10:00:00", false, {}},  // no 29 February in 2026
        {"2025-11-30", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameHarness game;
        game.store.SetString("BTIS", c.stored);
        game.Boot();
        // Stops just short of the two seconds; the 0.3 added below passes them.
        game.Seconds(1.9f);
        ASSERT_TRUE(LookForRetention::instance);
        EXPECT_FALSE(LookForRetention::instance->firstOpenTimeRead);
        game.Seconds(0.3f);
        EXPECT_EQ(LookForRetention::instance->firstOpenTimeRead, c.read);
        if (c.read) {
            EXPECT_EQ(LookForRetention::instance->firstOpenTime, c.time);
        }
    }
}
