// The landing screen's offer to resume an interrupted endless run: the cash estimate, the
// offer's texts, and resuming or discarding the run.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/menus/landing_fixture.h"

using namespace game;

namespace {

// A stored interrupted run, as the race writes it.
const char* const kCityRun =
    R"({"userScore":4321,"userTravelledDistance":2.345,"totalHighSpeedDuration":12.2,"oppositeDirection":3.0,)"
    R"("totalOvertakes":7,"oneWay":1,"location":1,"gameMode":1,"currentSurvivalTime":95.0})";

// PUFP holds the record as JSON, and UHPDG is the flag that there is one. They belong together:
// discarding a run has to clear both.
void SeedRun(engine::PrefsStore& store, const std::string& json) {
    store.SetString("PUFP", json);
    store.SetInt("UHPDG", 1);
}

}  // namespace

// The City row adds up as follows: 2.345 km is 234.5, rounded up to 235; 7 overtakes at 25 give
// 175; 3 s in the opposite lane at 15 give 45; 195 are left for high speed. That makes 650, the 10
// % bonus is 65, and the total is 715.
TEST(ResumeOffer, CashEstimateOfTheInterruptedRun) {
    struct Case {
        const char* name;
        float km, highSpeed, opposite;
        // way 0 is a one-way road and way 1 a two-way road, although the record's field it goes
        // into is called oneWay.
        int overtakes, way, location;
        // The total includes the bonus. Distance cash is rounded up, but the bonus is cut: 10 % of
        // 25 is 2.5, which counts as 2 and gives 27.
        int expectDistance, expectBonus, expectTotal;
    };
    const Case cases[] = {
        {"the worked City example", 2.345f, 12.2f, 3.0f, 7, 1, 1, 235, 65, 715},
        {"one-way: the opposite lane pays nothing", 0, 0, 40, 0, 0, 0, 0, 0, 0},
        {"two-way: 40 s in the opposite lane", 0, 0, 40, 0, 1, 0, 0, 0, 600},
        {"1.23 km", 1.23f, 0, 0, 0, 0, 0, 123, 0, 123},
        {"1.2341 km", 1.2341f, 0, 0, 0, 0, 0, 124, 0, 124},
        {"0.15 km comes out just above 15", 0.15f, 0, 0, 0, 0, 0, 16, 0, 16},
        {"Green gives no bonus", 1, 0, 0, 0, 0, 0, 100, 0, 100},
        {"MountainDay 20 %", 1, 0, 0, 0, 0, 2, 100, 20, 120},
        {"MountainNight 30 %", 1, 0, 0, 0, 0, 3, 100, 30, 130},
        {"Snow 50 %, not 40 %", 1, 0, 0, 0, 0, 4, 100, 50, 150},
        {"the bonus is cut to a whole number", 0, 0, 0, 1, 0, 1, 0, 2, 27},
    };
    LandingFixture f;
    MainMenu& menu = f.menu();
    for (const Case& c : cases) {
        // Each row starts from a fresh record, while the menu is shared by all of them. A
        // calculation that added to the previous totals would fail from the second row on.
        UserProgressSavingConstant run;
        run.userTravelledDistance = c.km;
        run.totalHighSpeedDuration = c.highSpeed;
        run.oppositeDirection = c.opposite;
        run.totalOvertakes = c.overtakes;
        run.oneWay = c.way;
        run.location = c.location;
        menu.playerUnFinishedData = run;
        // Takes its input from playerUnFinishedData and leaves its results in the menu's fields.
        // The rows for 1.23 km and 0.15 km fit together only in float arithmetic: in double, 1.23f
        // times 100 is slightly above 123 and would round up to 124.
        menu.CalculateEarnedCash();
        EXPECT_EQ(menu.totalDistanceCash, c.expectDistance) << c.name;
        EXPECT_EQ(menu.bonusCashForPreviousGameProgress, c.expectBonus) << c.name;
        EXPECT_EQ(menu.totalCashEarnedInThisRace, c.expectTotal) << c.name;
    }
}

TEST(ResumeOffer, ShowsWithTheRunsNumbers) {
    // The run is seeded through the fixture's constructor, so it is in the store before the
    // landing screen looks for one.
    LandingFixture f([](engine::PrefsStore& store) { SeedRun(store, kCityRun); });
    MainMenu& menu = f.menu();
    ASSERT_TRUE(menu.previousProgressPanel);
    f.h.Seconds(1.1f);
    ASSERT_TRUE(menu.previousProgressPanel->activeSelf());
    EXPECT_EQ(menu.previousEarnedCash_Text->text, "715");
    EXPECT_EQ(menu.previousScore_Text->text, "4321");
    EXPECT_EQ(menu.previousOvertakes_Text->text, "7");
    // As a float 2.345 lies just above the half, so two decimals round it up to 2.35.
    EXPECT_EQ(menu.previousDistanceTravelled_Text->text, "2.35 Km");
}

TEST(ResumeOffer, StaysHiddenWithoutARunOrWithOneThatDoesNotParse) {
    for (const char* stored : {"", "not a record"}) {
        LandingFixture f([stored](engine::PrefsStore& store) {
            // The empty case leaves the store untouched; the other one stores a flag with a text
            // that is not JSON.
            if (*stored) SeedRun(store, stored);
        });
        f.gm().userHadPreviousDiscontinuedGame = *stored != 0;  // as if the flag had been loaded
        f.gm().playerUnFinishedProgressString = stored;
        // The search is started again by hand, because the flag and the text were only just forced
        // to the values under test.
        f.menu().StartRoutine(f.menu().LookForUnFinishedUserProgress());
        f.h.Seconds(1.5f);
        EXPECT_FALSE(f.menu().previousProgressPanel->activeSelf()) << stored;
    }
}

TEST(ResumeOffer, ResumingLoadsTheRunsLocationAndLeavesTheRecordStored) {
    LandingFixture f([](engine::PrefsStore& store) {
        SeedRun(store, R"({"userTravelledDistance":1.5,"totalOvertakes":9,"oneWay":0,"location":3,"gameMode":1})");
    });
    f.h.Seconds(1.1f);
    f.menu().YesIAmInForThePreviousProgressedGame();
    GameManager& gm = f.gm();
    // The start position is in metres: 1.5 km becomes 1500.
    EXPECT_FLOAT_EQ(gm.gameStartInitialZPos, 1500);
    EXPECT_FLOAT_EQ(gm.userTravelledDistance, 1.5f);
    EXPECT_EQ(gm.totalOvertakes, 9);
    // The record's oneWay is 0, and that stands for a one-way road, so the game's flag must come
    // out true.
    EXPECT_TRUE(gm.oneWay);
    EXPECT_EQ(gm.userLastSelectedLocation, 3);
    EXPECT_EQ(gm.userLastSelectedGameMode, 1);
    EXPECT_EQ(gm.currentScene, SceneName::GameScene);
    // Location 3 is the mountain at night, so night mode is set and the matching scene is loaded.
    EXPECT_EQ(gm.nightMode, 1);
    EXPECT_TRUE(f.InScene("MountainNight_Highway"));
    // Unlike discarding, resuming must leave both the flag and the record in the store.
    EXPECT_EQ(engine::Prefs::Get().GetInt("UHPDG"), 1);
    EXPECT_NE(engine::Prefs::Get().GetString("PUFP"), "");
}

TEST(ResumeOffer, DiscardingForgetsTheRunInMemoryAndInTheStore) {
    LandingFixture f([](engine::PrefsStore& store) { SeedRun(store, kCityRun); });
    f.h.Seconds(1.1f);
    f.menu().NoIAmNotReadyToTakePreviousProgressedGame();
    GameManager& gm = f.gm();
    EXPECT_FALSE(gm.userHadPreviousDiscontinuedGame);
    EXPECT_EQ(gm.playerUnFinishedProgressString, "");
    // The start stays at 0: none of the discarded run's 2.345 km may carry over into the next
    // race.
    EXPECT_FLOAT_EQ(gm.gameStartInitialZPos, 0);
    EXPECT_EQ(engine::Prefs::Get().GetString("PUFP"), "");
    EXPECT_EQ(engine::Prefs::Get().GetInt("UHPDG"), 0);
    EXPECT_FALSE(f.menu().previousProgressPanel->activeSelf());
    EXPECT_EQ(gm.currentScene, SceneName::LandingScreen);
}

// Records no endless run could have written: each would credit, store or race on something
// wrong, so the landing screen offers nothing and the store keeps its cash.
struct BadRecord {
    const char* name;
    const char* json;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BadRecord. Without it a case would be printed as raw bytes instead of by its name.
void PrintTo(const BadRecord& c, std::ostream* os) { *os << c.name; }

class ResumeOfferBadRecord : public ::testing::TestWithParam<BadRecord> {};

TEST_P(ResumeOfferBadRecord, IsNotOffered) {
    LandingFixture f([](engine::PrefsStore& store) {
        // GetParam is static, so the lambda can call it without capturing the fixture.
        SeedRun(store, GetParam().json);
        // Known cash, so that anything credited for the bad record would show in the check below.
        store.SetInt("userCoins", 500);
    });
    f.h.Seconds(1.5f);
    // The stored flag says there is a run, so the landing screen itself must have dropped it.
    EXPECT_FALSE(f.gm().userHadPreviousDiscontinuedGame);
    EXPECT_FALSE(f.menu().previousProgressPanel->activeSelf());
    EXPECT_EQ(f.gm().userCoins, 500);
}

// Appends one member to a complete, valid record. The key is then there twice, and the later one
// has to win: RUN_WITH with "oneWay":3 holds 1 first and 3 at the end. The argument must be a
// string literal, because it is joined to its neighbours at compile time.
#define RUN_WITH(members) R"({"userScore":100,"userTravelledDistance":1.5,"totalHighSpeedDuration":2,)" \
    R"("oppositeDirection":1,"totalOvertakes":3,"oneWay":1,"location":1,"gameMode":1,"currentSurvivalTime":40,)" members "}"

// Several values sit at an edge: 3e38 still fits a float and 1e39 does not, 1e10 is too large for
// an int, and location 5 is one past the last in the cash table. The names become part of the test
// names, so they must be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Records, ResumeOfferBadRecord,
    ::testing::Values(BadRecord{"NegativeDistance", RUN_WITH(R"("userTravelledDistance":-3)")},
                      BadRecord{"DistanceOfTenMillionKm", RUN_WITH(R"("userTravelledDistance":1e7)")},
                      BadRecord{"DistanceNearTheFloatTop", RUN_WITH(R"("userTravelledDistance":3e38)")},
                      BadRecord{"DistancePastTheFloatTop", RUN_WITH(R"("userTravelledDistance":1e39)")},
                      BadRecord{"ScoreOfIntMax", RUN_WITH(R"("userScore":2147483647)")},
                      BadRecord{"NegativeScore", RUN_WITH(R"("userScore":-1)")},
                      BadRecord{"ScorePastAnInt", RUN_WITH(R"("userScore":1e10)")},
                      BadRecord{"NegativeOvertakes", RUN_WITH(R"("totalOvertakes":-5)")},
                      BadRecord{"NegativeSurvivalTime", RUN_WITH(R"("currentSurvivalTime":-1)")},
                      BadRecord{"SurvivalTimeOfAYear", RUN_WITH(R"("currentSurvivalTime":31536000)")},
                      BadRecord{"NegativeHighSpeedTime", RUN_WITH(R"("totalHighSpeedDuration":-2)")},
                      BadRecord{"HugeOppositeLaneTime", RUN_WITH(R"("oppositeDirection":3e38)")},
                      BadRecord{"RoadThree", RUN_WITH(R"("oneWay":3)")},
                      BadRecord{"ChaseMode", RUN_WITH(R"("gameMode":2)")},
                      BadRecord{"ChallengeMode", RUN_WITH(R"("gameMode":0)")},
                      BadRecord{"LocationFive", RUN_WITH(R"("location":5)")}),
    [](const ::testing::TestParamInfo<BadRecord>& info) { return std::string(info.param.name); });

#undef RUN_WITH
