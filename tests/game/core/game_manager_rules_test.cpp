/*
 * Drives a live GameManager through the rules that change its state: achievement counting,
 * location bonuses, unlock lists, car ratings, multiplayer points, lighting presets and the
 * rotation of tips. The tests on the fixture start from a fresh runtime and one new component, set
 * its public fields, call the method and read the fields back. Where a setter also stores its
 * result, the Prefs key is read as well. Random choices are tested by repeating the call 60 times
 * and comparing the set of outcomes with the set allowed.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/prefs/prefs.h"
#include "game/core/game_manager.h"
#include "game/core/stored_lists.h"
#include "game/online/network_client.h"
#include "engine/ui/text.h"

using namespace engine;
using game::GameManager;

namespace {

// Members are built in declaration order, so the runtime exists before the store reference is
// taken and before SetUp creates the scene object. gm does not own the component and must not be
// used once rt is gone.
class GameManagerRules : public ::testing::Test {
protected:
    void SetUp() override {
        gm = &SceneObject::Create("GameManager").AddComponent<GameManager>();
    }
    EngineRuntime rt;
    PrefsStore& store = Prefs::Get().Store();
    GameManager* gm = nullptr;
};

}  // namespace

// The step from 31 to 32 sets slot 32 and queues 32 for cash. The second call still counts on to
// 33 but queues nothing, so the reward cannot be handed out twice.
TEST_F(GameManagerRules, FinalAchievementUnlocksOnceAtThirtyTwo) {
    gm->achievementsCompletedCount = 31;
    gm->TotalAchivementCompleted();
    EXPECT_EQ(gm->achievementsCompletedCount, 32);
    EXPECT_EQ(gm->achievementLockStatusArray[32], 1);
    EXPECT_EQ(gm->achievementsForCashList, (std::vector<int>{32}));
    EXPECT_EQ(Prefs::Get().GetString("ACFC"), "32");
    // The stored list is 33 one-digit entries with 32 separators between them: 33 * 2 - 1 = 65
    // characters.
    EXPECT_EQ(Prefs::Get().GetString("ALS").size(), 33u * 2 - 1);
    EXPECT_EQ(Prefs::Get().GetInt("ACC"), 32);
    gm->TotalAchivementCompleted();
    EXPECT_EQ(gm->achievementsCompletedCount, 33);
    EXPECT_EQ(gm->achievementsForCashList, (std::vector<int>{32}));
}

// The bonus is 10, 20, 30 or 50 percent for locations 1 to 4, cut toward zero: half of 999 gives
// 499, and half of -999 gives -499 rather than -500. Location 0 and an unknown one such as 7 give
// nothing.
TEST_F(GameManagerRules, LocationBonusTable) {
    struct Case { int location, cash, bonus; };
    for (Case c : {Case{0, 999, 0}, Case{1, 999, 99}, Case{2, 999, 199}, Case{3, 999, 299}, Case{4, 999, 499},
                   Case{4, -999, -499}, Case{7, 999, 0}}) {
        gm->userLastSelectedLocation = c.location;
        EXPECT_EQ(gm->LocationBonus(c.cash), c.bonus) << c.location;
        EXPECT_EQ(gm->bonusCashForPreviousGameProgress, c.bonus);
    }
}

// With miles switched off the result is 0, not the kilometres passed in, so it cannot serve as a
// distance without a look at speedInMiles.
TEST_F(GameManagerRules, KmToMilesOnlyWhileMilesAreShown) {
    gm->speedInMiles = true;
    EXPECT_NEAR(gm->ChangeKmToMiles(160.934f), 100.0f, 1e-3f);
    gm->speedInMiles = false;
    EXPECT_EQ(gm->ChangeKmToMiles(160.934f), 0.0f);
}

TEST_F(GameManagerRules, PaintAndWheelListsOpenExactlyTheListedEntries) {
    gm->SetCarPaintLockStatus(2, 3);
    gm->SetCarPaintLockStatus(2, 7);
    EXPECT_EQ(gm->unlockedColorId[2], "0|3|7");
    // SetCarPaintIds turns the car's stored text into ulColors and the lock table, where 0 means
    // open and 1 means locked.
    gm->SetCarPaintIds(2);
    EXPECT_EQ(gm->ulColors, (std::vector<int>{0, 3, 7}));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(gm->colorLocked[i], (i == 0 || i == 3 || i == 7) ? 0 : 1) << i;
    // Restored lists may hold junk or out-of-range rims: those pieces are skipped.
    gm->SetUnlockWheelsID(1, "0|x||11|40|-2|5");
    gm->SetCarWheelIds(1);
    // Of the seven pieces, "x" and the empty one are no numbers, and 40 and -2 lie outside 0 to
    // 11; that leaves 0, 11 and 5, in whatever order they were stored.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(gm->wheelLocked[i], (i == 0 || i == 11 || i == 5) ? 0 : 1) << i;
    // Index 12 is one past the last rim and counts as not locked, so a false result does not prove
    // that the rim exists.
    EXPECT_FALSE(gm->IsWheelLocked(12));
    EXPECT_FALSE(gm->IsWheelLocked(5));
    EXPECT_TRUE(gm->IsWheelLocked(4));
}

TEST_F(GameManagerRules, SettersWriteOneEntryAndIgnoreOutOfRangeIndexes) {
    // Car 12 is a special car: the 50 passed in does not stick and its rating reads 98, while car
    // 3 below takes the value given.
    gm->SetCarSpeedPercentage(12, 50);
    EXPECT_EQ(gm->speedPercentage[12], 98);
    gm->SetCarSpeedPercentage(3, 55);
    EXPECT_EQ(gm->speedPercentage[3], 55);
    // Copied after the valid write, so the comparison below shows that indexes 15 and -1, just
    // outside the 15 cars, changed no entry at all.
    auto before = gm->speedPercentage;
    gm->SetCarSpeedPercentage(15, 1);
    gm->SetCarSpeedPercentage(-1, 1);
    gm->SetChallengeModeUnlocked(100, 0);
    EXPECT_EQ(gm->speedPercentage, before);
    EXPECT_TRUE(GameManager::IsSpecialCar(12));
    EXPECT_FALSE(GameManager::IsSpecialCar(11));
}

// The key is read right after the setter with no save in between, so the setter itself has to
// write it.
TEST_F(GameManagerRules, UnsyncedProgressIsStoredAtOnce) {
    gm->SetPlayerHasUnSyncedProgress(1);
    EXPECT_TRUE(gm->playerHasUnSyncedGameProgress);
    EXPECT_EQ(Prefs::Get().GetInt("HUSP"), 1);
}

// A clean drive adds 50 to the 7 overtakes. The second call gives 7 and not 64, because the points
// are worked out afresh and not added to the earlier total.
TEST_F(GameManagerRules, MultiplayerPoints) {
    gm->totalOvertakes = 7;
    gm->multiplayerCleanDrive = true;
    gm->CalculateTheMultiplayerPoints();
    EXPECT_EQ(gm->pointsEarnedInMultiplayer, 57);
    gm->multiplayerCleanDrive = false;
    gm->CalculateTheMultiplayerPoints();
    EXPECT_EQ(gm->pointsEarnedInMultiplayer, 7);
}

TEST_F(GameManagerRules, LightingPresetRandomInSinglePlayerAndServerValueInMultiplayer) {
    gm->userLastSelectedLocation = game::Snow;
    std::set<int> seen;
    // With even draws, the chance that 60 rounds miss one of the three presets is below one in ten
    // billion.
    for (int i = 0; i < 60; ++i) {
        gm->SetUpEnvironmentLighting();
        seen.insert(gm->environmentRandomType);
        EXPECT_EQ(gm->directionalLightRotation, (Vector3{80, 330, 0}));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));

    gm->userLastSelectedGameMode = game::Multiplayer;
    gm->userLastSelectedLocation = game::City;
    // In multiplayer this field is an input: the call must keep the 2 and take the exposure and
    // colour of that preset, so that players share the same light.
    gm->environmentRandomType = 2;
    gm->SetUpEnvironmentLighting();
    EXPECT_EQ(gm->environmentRandomType, 2);
    EXPECT_EQ(gm->skyboxExposure, 0.45f);
    EXPECT_EQ(gm->skyboxColor, gm->skyboxColor_City[2]);

    gm->environmentRandomType = 3;  // out of range from the server: lighting stays
    gm->SetUpEnvironmentLighting();
    EXPECT_EQ(gm->skyboxExposure, 0.45f);
    gm->environmentRandomType = 1;
    // The preset number is valid again here, so it is the unknown location alone that has to leave
    // the lighting as it was.
    gm->userLastSelectedLocation = 9;
    gm->SetUpEnvironmentLighting();
    EXPECT_EQ(gm->skyboxExposure, 0.45f);
}

TEST(StoredLists, JoinAndParseSkipBadPieces) {
    std::vector<int> v{0, 3, -7};
    EXPECT_EQ(game::JoinIntList(v), "0|3|-7");
    EXPECT_EQ(game::ParseIntList("0|3|-7"), v);
    EXPECT_EQ(game::ParseIntList(""), std::vector<int>{});
    // A piece counts only if the whole of it is a number that fits an int: "3x" has a tail, " 4" a
    // leading space, and 99999999999 is too large. Bad pieces are dropped and the later ones move
    // up.
    EXPECT_EQ(game::ParseIntList("1||2|a|3x| 4|99999999999|5"), (std::vector<int>{1, 2, 5}));
}

TEST_F(GameManagerRules, MultiplayerTipCounterWrapsAndPicksFromItsBand) {
    auto& blocker = SceneObject::Create("NetworkClient");
    auto& client = blocker.AddComponent<game::NetworkClient>();
    auto& tipObject = SceneObject::Create("Tip");
    client.blocker_GameTips_Text = &tipObject.AddComponent<engine::Text>();
    struct Band { int counterBefore, lo, hi; };
    for (Band b : {Band{34, 0, 1}, Band{3, 0, 1}, Band{4, 2, 3}, Band{9, 4, 6}, Band{14, 7, 8}, Band{20, 9, 11},
                   Band{29, 12, 14}, Band{33, 12, 14}}) {
        // Some tips repeat word for word, so the band is checked by text.
        std::set<std::string> expected, seen;
        for (int i = b.lo; i <= b.hi; ++i) expected.insert(gm->multiplayerGameTipsString[size_t(i)]);
        for (int i = 0; i < 60; ++i) {
            // Set again in each round because the call moves the counter on before it picks;
            // without this the 60 rounds would wander through several bands. From 4, for example,
            // it goes to 5 and draws from tips 2 and 3.
            gm->numberOfMultiplayerRacesPlayedForGameTips = b.counterBefore;
            gm->GameTipsTextAssign();
            seen.insert(client.blocker_GameTips_Text->text);
        }
        EXPECT_EQ(seen, expected) << b.counterBefore;
    }
    gm->numberOfMultiplayerRacesPlayedForGameTips = 34;
    gm->GameTipsTextAssign();
    EXPECT_EQ(gm->numberOfMultiplayerRacesPlayedForGameTips, 0);
    EXPECT_EQ(Prefs::Get().GetInt("TotalNumberOfRacesPlayedInMultiplayerTips"), 0);
    // rfind with start position 0 can match only at the beginning, so this tests the prefix of the
    // tip.
    EXPECT_EQ(gm->multiplayerGameTipsString[0].rfind("<color=#FEC13B><size= 35>Crash Penalty Time</size></color> \n", 0), 0u);
}

TEST_F(GameManagerRules, SharedStringFillsItsPlaceholdersFromTheState) {
    LocalizedString shared;
    gm->stringReference = &shared;
    gm->stringValues = "1,500";
    gm->SetKeyForString("no_such_key");
    EXPECT_EQ(gm->translatedString, "no_such_key");  // a missing entry shows its key
    gm->SetStringValues("2,000");
    EXPECT_EQ(gm->stringValues, "2,000");
    // Disabling has to drop the subscription: shared is a local object and is destroyed before the
    // fixture, while gm still points to it.
    gm->SetEnabled(false);
    EXPECT_EQ(shared.listenerCount(), 0u);
}

TEST_F(GameManagerRules, MultiplayerTipBandsEndOnTheirUpperCounts) {
    auto& client = SceneObject::Create("NetworkClient").AddComponent<game::NetworkClient>();
    client.blocker_GameTips_Text = &SceneObject::Create("Tip").AddComponent<engine::Text>();
    // Counter after the call, and the tips its band draws from: 4, 9, 14, 20, 29 and 34 are
    // the last counts of their bands.
    struct Edge { int counter, lo, hi; };
    for (Edge e : {Edge{4, 0, 1}, Edge{9, 2, 3}, Edge{14, 4, 6}, Edge{20, 7, 8}, Edge{29, 9, 11}, Edge{34, 12, 14}}) {
        std::set<std::string> expected, seen;
        for (int i = e.lo; i <= e.hi; ++i) expected.insert(gm->multiplayerGameTipsString[size_t(i)]);
        for (int i = 0; i < 60; ++i) {
            gm->numberOfMultiplayerRacesPlayedForGameTips = e.counter - 1;
            gm->GameTipsTextAssign();
            // Stops the test if the counter did not land on the edge, since the tips seen would
            // then say nothing about this band.
            ASSERT_EQ(gm->numberOfMultiplayerRacesPlayedForGameTips, e.counter);
            seen.insert(client.blocker_GameTips_Text->text);
        }
        EXPECT_EQ(seen, expected) << "counter " << e.counter;
    }
}
