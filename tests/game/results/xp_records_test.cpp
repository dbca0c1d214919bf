// The result's XP level-ups, the records it keeps and the achievements it unlocks.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/render/particle_system.h"
#include "game/core/game_manager.h"
#include "game/driving/car_controller.h"
#include "game/results/game_over.h"
#include "tests/game/results/result_fixture.h"

using namespace game;

namespace {

// One race against the level table: the state before it, the score it brings and the state
// expected after. The new score is what remains once each threshold passed is taken off: in
// OneLevel 9000 + 2000 = 11000 passes 10000, which leaves 1000 at level 2 with the next threshold
// 25000.
struct XpCase {
    const char* name;
    int level, score, threshold;  // before the race
    int raceScore;
    int newLevel, newScore, newThreshold;
};
// The test log names the case.
void PrintTo(const XpCase& c, std::ostream* os) { *os << c.name; }

// Thresholds: 1: 10000, 2: 25000, 3: 50000, 4: 100000, 5: 200000, 6: 400000, then 200000 more.
const XpCase kXpCases[] = {
    {"NoScoreStays", 1, 4000, 10000, 0, 1, 4000, 10000},
    {"OneLevel", 1, 9000, 10000, 2000, 2, 1000, 25000},
    {"TwoLevelsInTurn", 1, 0, 10000, 36000, 3, 1000, 50000},
    {"IntoLevelFive", 4, 99000, 100000, 1005, 5, 5, 200000},
    {"IntoLevelSix", 5, 150000, 200000, 50000, 6, 0, 400000},
    {"IntoLevelEight", 7, 599000, 600000, 1500, 8, 500, 800000},
    // The highest level holds: its threshold still grows by 200000.
    {"AtTheHighestLevel", INT_MAX, 9000, 10000, 2000, INT_MAX, 1000, 210000},
};

// Only the TEST_P below uses this class. The plain TESTs named XpLevel share just the suite name:
// they take no parameter and run once each, outside the Thresholds instantiation.
class XpLevel : public ::testing::TestWithParam<XpCase> {};

// True only when three places agree: the status in memory is 1, the ACFC string lists the id and
// the ALS string is not empty. The bars added at both ends let the first and last ids match too,
// and keep id 4 from being found inside 14.
bool Unlocked(ResultFixture& f, int id) {
    const std::string als = f.h.store.GetString("ALS", "");
    const std::string acfc = "|" + f.h.store.GetString("ACFC", "") + "|";
    return f.gm().achievementLockStatusArray[size_t(id)] == 1 && acfc.find("|" + std::to_string(id) + "|") != std::string::npos &&
           !als.empty();
}

// Leaves `traffic` at its default, so these races run on an empty road; `setup` still runs before
// the race scene is built.
void Entered(ResultFixture& f, int mode, int location, const std::function<void(GameManager&)>& setup = {}) {
    f.Enter(mode, location, setup);
}

}  // namespace

// The remainder carries from one threshold to the next: 36000 from level 1 loses 10000, then
// 25000, and ends as 1000 at level 3. Meeting a threshold exactly is enough: 150000 + 50000 =
// 200000 enters level 6 with 0 left.
TEST_P(XpLevel, ClimbsEachThresholdInTurnAndStoresIt) {
    const XpCase& c = GetParam();
    ResultFixture f;
    Entered(f, Endless, Green, [&](GameManager& gm) {
        CONTROLLER::Get().userCurrentXpLevelProgress = c.level;
        CONTROLLER::Get().userCurrentScore = c.score;
        gm.totalScore = c.score;
        gm.nextLevelScore = c.threshold;
    });
    f.Race(1, 0, 0, 100, c.raceScore);
    f.screen().Crashed();
    f.Seconds(8);  // two bar fills of 2.5 s each
    EXPECT_EQ(f.xp().userCurrentXpLevelProgress, c.newLevel);
    EXPECT_EQ(f.gm().totalScore, c.newScore);
    EXPECT_EQ(f.gm().nextLevelScore, c.newThreshold);
    EXPECT_EQ(f.h.store.GetInt("UTS", -1), c.newScore);
    EXPECT_EQ(f.h.store.GetInt("UOAS", -1), c.newScore);
    // Level and threshold are looked up in the store only when the level changed. At the highest
    // level the threshold grows from 10000 to 210000 while the level stays, so that growth is
    // checked in memory and on screen but not in the store.
    if (c.newLevel != c.level) {
        EXPECT_EQ(f.h.store.GetInt("UCXPL", -1), c.newLevel);
        EXPECT_EQ(f.h.store.GetInt("UMS", -1), c.newThreshold);
    }
    EXPECT_EQ(f.Text(f.screen().level_Text), std::to_string(c.newLevel));
    EXPECT_EQ(f.Text(f.screen().counting_Text), std::to_string(c.newScore) + " / " + std::to_string(c.newThreshold));
}

// The case name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Thresholds, XpLevel, ::testing::ValuesIn(kXpCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored threshold of 0 or below, as an edited store holds it: the level's own threshold is
// used instead (1: 10000, 3: 50000, 7: 600000), so a race's score climbs one level at most
// where it covers it, and never a run of levels past the ones the score pays for.
TEST(XpLevel, AStoredThresholdOfZeroOrBelowIsTheLevelsOwn) {
    struct Case { int level, storedThreshold, raceScore; int newLevel, newScore, newThreshold; };
    // With the level's own threshold in place, 12000 at level 1 passes 10000 and leaves 2000 at
    // level 2, 49000 at level 3 stays short of 50000, and 600500 at level 7 passes 600000 and
    // leaves 500 at level 8.
    const Case cases[] = {
        {1, 0, 2000, 1, 2000, 10000},
        {1, -1, 12000, 2, 2000, 25000},
        {3, -50000, 49000, 3, 49000, 50000},
        {7, INT_MIN, 2000, 7, 2000, 600000},
        {7, INT_MIN, 600500, 8, 500, 800000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.storedThreshold));
        ResultFixture f;
        // These go into the store before Entered, because Enter boots the game and the values have
        // to be there when it loads its state.
        f.h.store.SetInt("UCXPL", c.level);
        f.h.store.SetInt("UMS", c.storedThreshold);
        f.h.store.SetInt("UTS", 0);
        Entered(f, Endless, Green);
        f.Race(1, 0, 0, 100, c.raceScore);
        f.screen().Crashed();
        f.Seconds(8);
        EXPECT_EQ(f.xp().userCurrentXpLevelProgress, c.newLevel);
        EXPECT_EQ(f.gm().totalScore, c.newScore);
        EXPECT_EQ(f.gm().nextLevelScore, c.newThreshold);
        EXPECT_EQ(f.h.store.GetInt("UCXPL", -1), c.newLevel);
        EXPECT_EQ(f.h.store.GetInt("UTS", -1), c.newScore);
        EXPECT_EQ(f.Text(f.screen().counting_Text), std::to_string(c.newScore) + " / " + std::to_string(c.newThreshold));
    }
}

// Each race scores exactly the threshold of its starting level, so the levels reached are 2, 8 and
// 10. The achievements add up: level 8 has the rookie and furious ones, level 10 the pro one as
// well.
TEST(XpLevel, LevelAchievementsFollowTheLevelReached) {
    struct Case { int from, threshold; bool rookie, furious, pro; };
    for (Case c : {Case{1, 10000, true, false, false}, Case{7, 600000, true, true, false},
                   Case{9, 1000000, true, true, true}}) {
        SCOPED_TRACE(c.from);
        ResultFixture f;
        Entered(f, Endless, Green, [&](GameManager& gm) {
            CONTROLLER::Get().userCurrentXpLevelProgress = c.from;
            gm.nextLevelScore = c.threshold;
        });
        f.Race(1, 0, 0, 0, c.threshold);
        f.screen().Crashed();
        f.Seconds(4);
        EXPECT_EQ(Unlocked(f, 4), c.rookie);
        EXPECT_EQ(Unlocked(f, 7), c.furious);
        EXPECT_EQ(Unlocked(f, 18), c.pro);
        // Id 29 stays locked in all three cases, even at level 10.
        EXPECT_FALSE(Unlocked(f, 29));
    }
}

// Each case opens the result through its own `entry` method and looks at a single id. Cases come
// in pairs around a limit: 990 + 10 = 1000 km unlocks the milestone, 980 + 10 = 990 does not, and
// free ride does not unlock it even at 990 + 150.
TEST(ResultAchievements, EachUnlocksOnItsConditionAndOnlyThere) {
    struct Case {
        const char* name;
        int mode;
        std::function<void(GameManager&)> state;
        void (GameOver::*entry)();
        float km;
        int raceCash;
        int id;
        bool unlocked;
    };
    const Case cases[] = {
        {"GhostInEndless", Endless, {}, &GameOver::Crashed, 150, 0, 27, true},
        {"NoGhostInFreeRide", FreeRide, {}, &GameOver::Crashed, 150, 0, 27, false},
        {"NoMilestoneInFreeRide", FreeRide, [](GameManager& gm) { gm.totalDistanceTravelled = 990; }, &GameOver::Crashed,
         150, 0, 23, false},
        {"Milestone", Endless, [](GameManager& gm) { gm.totalDistanceTravelled = 990; }, &GameOver::Crashed, 10, 0, 23, true},
        {"NoMilestoneShort", Endless, [](GameManager& gm) { gm.totalDistanceTravelled = 980; }, &GameOver::Crashed, 10, 0,
         23, false},
        // Judged after the first credit: 99400 + 600 reaches it, 99000 + 600 only after the second.
        {"PiggyBank", Endless, [](GameManager& gm) { gm.userCoins = 99400; }, &GameOver::Crashed, 1, 600, 6, true},
        {"NoPiggyBankOnTheSecondCredit", Endless, [](GameManager& gm) { gm.userCoins = 99000; }, &GameOver::Crashed, 1,
         600, 6, false},
        {"PedalToMedalOnAReplay", Challenge,
         [](GameManager& gm) {
             // Status 0 is that of a challenge already passed, so this win opens nothing new and
             // must still unlock the achievement.
             gm.challengeId = 9;
             gm.careerStatusLocked[9] = 0;
         },
         &GameOver::MissionCompleted, 1, 0, 9, true},
        {"MrChaseOnTheTenthChase", Chase,
         [](GameManager& gm) {
             // The count is the one before this race; the result adds the race itself, so 9
             // becomes the tenth chase and 8 only the ninth.
             gm.chaseModeSuccessfullCount = 9;
             gm.chaseCompleted = true;
         },
         &GameOver::SuccessfullyChased, 1, 0, 16, true},
        {"NoMrChaseOnTheNinth", Chase,
         [](GameManager& gm) {
             gm.chaseModeSuccessfullCount = 8;
             gm.chaseCompleted = true;
         },
         &GameOver::SuccessfullyChased, 1, 0, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultFixture f;
        Entered(f, c.mode, Green);
        f.Race(c.km, 0, 0, c.raceCash);
        // Runs after the scene is built and Race has set its measures, unlike the setup given to
        // Enter, so neither can overwrite what the case sets.
        if (c.state) c.state(f.gm());
        (f.screen().*c.entry)();
        f.Seconds(5);
        EXPECT_EQ(Unlocked(f, c.id), c.unlocked);
    }
}

TEST(ResultRecords, DistanceRecordsPerLocationAndDirection) {
    ResultFixture f;
    // Enter sets oneWay to true just before it calls the setup, so a two-way race has to be chosen
    // here for the scene to be built as one.
    Entered(f, Endless, City, [](GameManager& gm) { gm.oneWay = false; });
    f.gm().oneWay = false;
    f.gm().longestDistanceInTwoWay[City] = 10;
    f.gm().maximumDistanceInSingleRaceTwoWay[City] = 2;
    f.gm().totalDistanceTravelled = 50;
    f.gm().highestDistanceTravelledInSingleRace = 4;
    f.gm().totalNumberOfOverTakes = 20;
    f.Race(3, 0, 7, 0);
    f.screen().Crashed();
    f.Seconds(5);
    // The location's two-way sum grows by the race: 10 + 3 = 13. The key ends in the location's
    // number, 1 for City and 0 for Green.
    EXPECT_FLOAT_EQ(f.h.store.GetFloat("UTDITW1", -1), 13);
    // The single-race record is the race's distance, not the location's sum.
    EXPECT_FLOAT_EQ(f.h.store.GetFloat("UTMDITW1", -1), 3);
    // A two-way race must leave the location's one-way sum unwritten.
    EXPECT_FALSE(f.h.store.HasKey("UTDIOW1"));
    // Lifetime totals grow once per race.
    EXPECT_FLOAT_EQ(f.h.store.GetFloat("TDT", -1), 53);
    EXPECT_EQ(f.h.store.GetInt("TNOT", -1), 27);
    EXPECT_FALSE(f.h.store.HasKey("HDTISR"));  // 3 km does not beat 4 km
}

TEST(ResultRecords, ALongerSingleRaceAndSurvivalReplaceTheirRecords) {
    ResultFixture f;
    Entered(f, Endless, Green);
    f.gm().maximumDistanceInSingleRaceOneWay[Green] = 5;
    f.gm().highestDistanceTravelledInSingleRace = 5;
    f.gm().maxSurvivalTimeForPlayerProfile = 60;
    // No frame runs between this line and Crashed, so the result takes exactly 80, which beats the
    // 60 held.
    f.gm().currentSurvivalTime = 80;
    f.Race(6.5f, 0, 0, 0);
    f.screen().Crashed();
    f.Seconds(5);
    EXPECT_FLOAT_EQ(f.h.store.GetFloat("UTMDIOW0", -1), 6.5f);
    EXPECT_FLOAT_EQ(f.h.store.GetFloat("HDTISR", -1), 6.5f);
    EXPECT_FLOAT_EQ(f.h.store.GetFloat("MST", -1), 80);
}

TEST(ResultLines, WhatEachLineShows) {
    struct Case {
        const char* name;
        bool oneWay, miles;
        float opposite;
        const char* distance;
        const char* oppositeValue;
        const char* oppositeCash;
    };
    const Case cases[] = {
        {"OneWayShowsADash", true, false, 3, "2.35 KM", "-", "-"},
        {"MilesWithTwoDecimals", true, true, 3, "1.46 MILES", "-", "-"},
        {"HalfSecondsToEvenDown", false, false, 2.5f, "2.35 KM", "2", "45"},
        {"HalfSecondsToEvenUp", false, false, 3.5f, "2.35 KM", "4", "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultFixture f;
        Entered(f, Endless, Green, [&](GameManager& gm) { gm.speedInMiles = c.miles; });
        // Enter has forced oneWay to true, so the case's direction is set after it.
        f.gm().oneWay = c.oneWay;
        f.Race(2.345f, 12.2f, 7, 664);
        // Race does not set the opposite-lane measures. They are filled in for the one-way cases
        // too, which shows that the dash comes from the direction and not from a zero.
        f.gm().oppositeDirection = c.opposite;
        f.gm().oppositeDirectionSecondsCash = 45;
        f.screen().Crashed();
        f.Seconds(5);
        EXPECT_EQ(f.Text(f.screen().distanceLine.value_Text), c.distance);
        EXPECT_EQ(f.Text(f.screen().oppositeLine.value_Text), c.oppositeValue);
        EXPECT_EQ(f.Text(f.screen().oppositeLine.cash_Text), c.oppositeCash);
        // Stored distances stay in kilometres.
        EXPECT_FLOAT_EQ(f.h.store.GetFloat("TDT", -1), 2.345f);
    }
}

// The survival time counts from the race screen's creation, the countdown included, until the
// result takes it.
TEST(ResultRecords, TheSurvivalTimeCountsFromTheRaceScreensCreation) {
    ResultFixture f;
    f.Enter(Endless, Green);
    f.Seconds(6);
    EXPECT_NEAR(f.gm().currentSurvivalTime, 6, 0.1f);
    // Race marks the game over, which ends the count: the five seconds the result then runs must
    // not be added, so about 6 is stored and not 11.
    f.Race(1, 0, 0, 0);
    f.screen().Crashed();
    f.Seconds(5);
    EXPECT_NEAR(f.h.store.GetFloat("MST", -1), 6, 0.1f);
}

TEST(ResultRecords, ABeatenEndlessHighScorePlaysTheRibbonOverTheNewBest) {
    ResultFixture f;
    Entered(f, Endless, Green);
    f.gm().newHighScoreOneWayForEndless[Green] = 100;
    const char* ribbon =
        "GameOver_FX_Canvas/GameOver/HighScoreRibbonParticlesReference/GameLocationUnlockOverFlow_Particles02";
    f.Race(2, 0, 0, 0, 500);
    // Race has stopped the car's own counting, so the comparison of 500 with the best of 100 is
    // called by hand, before the result opens and reads its outcome.
    CarController::instance->CheckForHighScore();
    f.screen().Crashed();
    ASSERT_TRUE(f.gm().isHighScore);
    // The particles are not in the scene from the start, so the test runs frames until they appear
    // and checks them at once, while the burst is still alive.
    ASSERT_TRUE(f.h.RunUntil([&] { return engine::SceneObject::Find(ribbon) != nullptr; }));
    engine::SceneObject* burst = engine::SceneObject::Find(ribbon);
    EXPECT_FLOAT_EQ(burst->transform().localPosition().z, -26);
    EXPECT_TRUE(burst->GetComponent<engine::ParticleSystem>()->IsAlive());
}
