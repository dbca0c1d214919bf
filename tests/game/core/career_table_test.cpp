// The career's levels, rivals, stars and progress rule.
#include <gtest/gtest.h>

#include <string>

#include "game/core/career_table.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/support/game_harness.h"

using namespace game;

namespace {

struct StarCase {
    int level, car, stars;
};
// GoogleTest finds this by argument lookup and prints it when a case fails; without it the
// parameter would appear as raw bytes.
void PrintTo(const StarCase& c, std::ostream* os) { *os << "level " << c.level << ", car " << c.car; }

class CareerStarsTest : public ::testing::TestWithParam<StarCase> {};

// Joins the name keys in list order, so the expectations pin the order of the rivals as well as
// who they are. A level with no rivals gives an empty string.
std::string Names(int level) {
    std::string names;
    for (const CareerRival& r : CareerRivals(level)) names += std::string(names.empty() ? "" : ",") + r.nameKey;
    return names;
}

// Appends `values` entries of 2 to the head, so the total is the head's entries plus that number:
// "0|0|1" with 47 makes the full 50.
std::string FullList(const std::string& head, int values) {
    std::string text = head;
    for (int i = 0; i < values; ++i) text += "|2";
    return text;
}

}  // namespace

TEST_P(CareerStarsTest, StarsOfLevelAndCar) {
    EXPECT_EQ(CareerStars(GetParam().level, GetParam().car), GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(Examples, CareerStarsTest,
                         ::testing::Values(StarCase{0, 0, 3}, StarCase{0, 3, 1}, StarCase{20, 14, 5}, StarCase{49, 12, 1},
                                           StarCase{49, 13, 5}),
                         [](const auto& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores here, so level and car are run together, as in
                             // Level49Car12.
                             return "Level" + std::to_string(info.param.level) + "Car" + std::to_string(info.param.car);
                         });

TEST(CareerTable, RivalsBossesAndHeadersByLevel) {
    EXPECT_EQ(Names(0), "mamba");
    EXPECT_EQ(Names(9), "black_smoke");
    EXPECT_EQ(Names(15), "mr_bigshot,white_chocolate,the_rhino");
    EXPECT_EQ(Names(29), "black_smoke,flash,wild_rabbit");
    EXPECT_EQ(Names(38), "lion_heart,bird_man,the_maestro,blade_runner,captain_speed");
    EXPECT_EQ(Names(47), "wild_rabbit,asphalt_monster");
    EXPECT_EQ(Names(49), "black_smoke,flash,wild_rabbit,asphalt_monster,the_legend");
    EXPECT_EQ(Names(50), "");
    // Rival counts by the level bands.
    const int counts[50] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 2, 3, 3, 3, 3, 3,
                            4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 4, 5, 5, 5, 5, 5, 2, 2, 2, 2, 5};
    // The single bosses at 9, 19, 29 and 39 have one rival fewer than the level before them.
    // Levels from 45 on are bosses too but carry their own header, so that test has to come first
    // when the key is chosen.
    for (int level = 0; level < 50; ++level) {
        EXPECT_EQ(CareerRivalCount(level), counts[level]) << "level " << level;
        const bool boss = level == 9 || level == 19 || level == 29 || level == 39 || level >= 45;
        EXPECT_EQ(IsCareerBossLevel(level), boss) << "level " << level;
        EXPECT_STREQ(CareerHeaderKey(level), level >= 45 ? "race_bosswave" : boss ? "race_boss" : "race");
    }
    EXPECT_EQ(CareerRivals(49)[4].list, PortraitList::Boss);
    EXPECT_EQ(CareerRivals(29)[2].style, RivalStyle::Female);
    EXPECT_EQ(CareerLevelLocation(0), City);
    EXPECT_EQ(CareerLevelLocation(30), MountainNight);
    EXPECT_EQ(CareerLevelDistance(3), 2);
    EXPECT_EQ(CareerLevelDistance(4), 3);
    EXPECT_EQ(CareerLevelDistance(49), 5);
}

// The racer count is the rivals plus the player: level 0 has one rival, so two racers and -220,
// while level 15 has three rivals, so four racers and -115. A level past the table gives no value
// instead of a default.
TEST(CareerTable, ListGapFollowsTheRacerCount) {
    EXPECT_EQ(CareerListGap(0), -220);
    EXPECT_EQ(CareerListGap(5), -180);
    EXPECT_EQ(CareerListGap(15), -115);
    EXPECT_EQ(CareerListGap(25), -50);
    EXPECT_EQ(CareerListGap(28), 0);  // five racers, yet gap 0
    EXPECT_EQ(CareerListGap(49), 0);
    // Level 39 has five racers: the racer-count rule, not the list's own value.
    EXPECT_EQ(CareerListGap(39), -50);
    EXPECT_FALSE(CareerListGap(50).has_value());
}

// A list counts only with exactly 50 entries, each 0, 1 or 2. Two of the bad texts have the wrong
// length, with 2 and 51 entries; others have 50 entries but hold 3, -1, a letter or an empty
// piece. One bad entry rejects the whole text.
TEST(CareerTable, StoredListIsTakenOnlyWhole) {
    auto ok = ParseCareerList(FullList("0|0|1", 47));
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ((*ok)[1], 0);
    EXPECT_EQ((*ok)[2], 1);
    EXPECT_EQ((*ok)[49], 2);
    for (const std::string& bad : {std::string("0|1"), FullList("0|1", 49), FullList("0|3", 48), FullList("0|-1", 48),
                                   FullList("0|x", 48), FullList("0|", 48), std::string()})
        EXPECT_FALSE(ParseCareerList(bad).has_value()) << bad;
}

class CareerProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Boot();
        h.Seconds(1);
    }
    GameManager& gm() { return *GameManager::instance; }
    // Returns the change in coins, so the balance after boot does not matter. Level statuses and
    // the boss counter carry over from one call to the next within a test, which makes the order
    // of calls part of each scenario.
    int Race(int level, bool won) {
        gm().careerRaceModeLevelNumber = level;
        const int before = gm().userCoins;
        ApplyCareerProgress(gm(), won);
        return gm().userCoins - before;
    }
    GameHarness h;
};

TEST_F(CareerProgressTest, RewardsStatusAndBossCounter) {
    // In these lists 0 is completed, 1 is open and 2 is locked. Completing the first nine levels
    // and opening level 9 makes the next win a first win on a boss level.
    for (int level = 0; level < 9; ++level) gm().careerRaceModeLocked[size_t(level)] = 0;
    gm().careerRaceModeLocked[9] = 1;
    // Both first-win sums tested here are 2000 times the level counted from one: 10 * 2000 = 20000
    // for level 9 and 50 * 2000 = 100000 for level 49.
    EXPECT_EQ(Race(9, true), 20000);
    EXPECT_EQ(gm().totalCashEarnedInThisRace, 20000);
    EXPECT_EQ(gm().careerRaceModeLocked[9], 0);
    EXPECT_EQ(gm().careerRaceModeLocked[10], 1);
    EXPECT_EQ(gm().careerBossLevelCompleted, 20);
    EXPECT_EQ(keys::CLC.GetInt(), 20);
    EXPECT_EQ(keys::userCoins.GetInt(), gm().userCoins);
    EXPECT_TRUE(gm().playerHasUnSyncedGameProgress);

    EXPECT_EQ(Race(9, true), 2000);  // a replay
    EXPECT_EQ(gm().careerBossLevelCompleted, 20);
    // A lost race still pays 500 but leaves level 10 open and level 11 locked.
    EXPECT_EQ(Race(10, false), 500);
    EXPECT_EQ(gm().careerRaceModeLocked[10], 1);
    EXPECT_EQ(gm().careerRaceModeLocked[11], 2);
}

// Starts from the statuses after boot. Each win completes its own level and opens the next, so two
// wins leave 0, 0, 1 and then 47 locked levels.
TEST_F(CareerProgressTest, StoredTextAfterTwoFirstWins) {
    Race(0, true);
    Race(1, true);
    EXPECT_EQ(keys::CareerRaceModeNumberOfLevelCompleted.GetString(), FullList("0|0|1", 47));
}

TEST_F(CareerProgressTest, LastLevelOpensNothing) {
    for (int level = 0; level < 49; ++level) gm().careerRaceModeLocked[size_t(level)] = 0;
    gm().careerRaceModeLocked[49] = 1;
    gm().careerBossLevelCompleted = 50;
    // There is no entry after index 49, so the win has no successor to open; the boss counter
    // still moves from 50 to 60.
    EXPECT_EQ(Race(49, true), 100000);
    EXPECT_EQ(gm().careerBossLevelCompleted, 60);
    for (int status : gm().careerRaceModeLocked) EXPECT_EQ(status, 0);
}

// Opening the next level does not hang on a first win: level 0 is already completed and pays the
// replay sum, yet level 1 goes from locked to open.
TEST_F(CareerProgressTest, ReplayOpensALockedSuccessor) {
    gm().careerRaceModeLocked[0] = 0;
    gm().careerRaceModeLocked[1] = 2;
    EXPECT_EQ(Race(0, true), 2000);
    EXPECT_EQ(gm().careerRaceModeLocked[1], 1);
}
