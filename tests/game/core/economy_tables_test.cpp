// The economy and content tables of a fresh game, and the location lighting presets, against
// the values the game ships with.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "game/core/game_manager.h"
#include "game/support/game_harness.h"

using namespace game;
using C = engine::Color;
using V = engine::Vector3;

namespace {

// Compares the tables and presets of a freshly booted game with literal values, so that a changed
// price, colour or default fails with the name of the field and the index. The ExpectSame
// overloads compare one element by type, ExpectTable walks a whole table through them, and the
// EconomyTables fixture boots the game that the EXPECT_TABLE macro reads. The lighting tests boot
// their own harness and compare what SetUpEnvironmentLighting leaves in the manager with kPresets.
// Most tables are parallel arrays joined only by index, so an entry inserted in one must be
// inserted at the same place in its partners.
void ExpectSame(int actual, int expected, const std::string& at) { EXPECT_EQ(actual, expected) << at; }
// Allows a few units in the last place, so a literal such as 0.7f still matches a value that took
// another route to the same float.
void ExpectSame(float actual, float expected, const std::string& at) { EXPECT_FLOAT_EQ(actual, expected) << at; }
void ExpectSame(const std::string& actual, const std::string& expected, const std::string& at) {
    EXPECT_EQ(actual, expected) << at;
}
// Each channel is checked by itself, so a failure says which of r, g, b or a is off.
void ExpectSame(C actual, C expected, const std::string& at) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << at << ".r";
    EXPECT_FLOAT_EQ(actual.g, expected.g) << at << ".g";
    EXPECT_FLOAT_EQ(actual.b, expected.b) << at << ".b";
    EXPECT_FLOAT_EQ(actual.a, expected.a) << at << ".a";
}
void ExpectSame(V actual, V expected, const std::string& at) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << at << ".x";
    EXPECT_FLOAT_EQ(actual.y, expected.y) << at << ".y";
    EXPECT_FLOAT_EQ(actual.z, expected.z) << at << ".z";
}

// The expected vector takes its element type from the table itself, which picks the ExpectSame
// overload and lets callers pass a bare braced list. Whole numbers such as 1 may stand in a float
// list because they are constants that a float holds exactly.
template <class Table>
void ExpectTable(const char* name, const Table& actual,
                 const std::vector<std::decay_t<decltype(actual[0])>>& expected) {
    // The sizes must agree before the loop, which indexes both sides by the expected length. A
    // mismatch leaves only this function, so the calling test goes on to its next table.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectSame(actual[i], expected[i], std::string(name) + "[" + std::to_string(i) + "]");
}

using PerCarInts = decltype(GameManager::freeSpeedUpgrade);

// Variadic because the preprocessor splits a braced list at its commas; __VA_ARGS__ joins the
// pieces again. #field turns the member's name into the label that failures print.
#define EXPECT_TABLE(field, ...) ExpectTable(#field, gm().field, __VA_ARGS__)

// GoogleTest builds a new fixture object for each test, so every test gets its own harness and
// none sees changes made by another.
class EconomyTables : public ::testing::Test {
protected:
    void SetUp() override {
        h.Boot();
        h.Frames(1);
        // A fatal failure in SetUp keeps the test body from running, so gm() is not reached with a
        // null instance.
        ASSERT_TRUE(GameManager::instance);
    }
    GameManager& gm() { return *GameManager::instance; }
    GameHarness h;
};

}  // namespace

// These tables are indexed by car, 0 to 14. Car 0 costs nothing and is the only one unlocked at
// the start.
TEST_F(EconomyTables, CarsPricesAndDriveTrain) {
    EXPECT_TABLE(carName, {"BAE", "BIG DADDY", "BOLT", "MAXIMUS", "HONEY", "BURNO", "SHADOW", "DRACO", "STORM", "DEVIL", "TAURUS", "GOBLIN", "KNIGHTMARE", "BIGFOOT", "METAL X"});
    // Prices rise up to car 12 and then fall for cars 13 and 14, so neither the index nor the
    // price can stand in for the other when sorting.
    EXPECT_TABLE(coinsToUnlockTheCar, {0, 12000, 25000, 50000, 100000, 200000, 400000, 700000, 1000000, 1500000, 2200000, 3000000, 5000000, 2500000, 1800000});
    EXPECT_TABLE(carLocked, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // Six gears belong to cars 6 to 13; cars 0 to 5 and car 14 have five.
    EXPECT_TABLE(numberOfGearsPerCar, {5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 5});
    EXPECT_TABLE(numberOfCarSilencers, {1, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 0});
    // The cap is 1 plus a tenth of the car index, up to car 12: car 7 gives 1.7 and car 12 gives
    // 2.2. Cars 13 and 14 stay at 2.2.
    EXPECT_TABLE(maxComboCappingWithRespectToCar, {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2, 2.1f, 2.2f, 2.2f, 2.2f});
}

// Each property has a starting, a current and a maximum table. Cars 0 to 11 begin with current
// equal to the starting value, while cars 12 to 14 begin at their maximum, for example speed 98
// for car 12 where its starting entry is 85.
TEST_F(EconomyTables, CarPerformanceAndUpgrades) {
    EXPECT_TABLE(initSpeedPercentage, {41, 45, 48, 52, 57, 60, 64, 67, 70, 74, 78, 85, 85, 58, 45});
    EXPECT_TABLE(speedPercentage, {41, 45, 48, 52, 57, 60, 64, 67, 70, 74, 78, 85, 98, 64, 53});
    EXPECT_TABLE(maxSpeedPercentage, {46, 50, 52, 60, 64, 68, 73, 75, 78, 81, 88, 97, 98, 64, 53});
    EXPECT_TABLE(initBrakePercentage, {33, 30, 42, 52, 54, 52, 59, 56, 68, 64, 66, 70, 70, 70, 64});
    EXPECT_TABLE(brakePercentage, {33, 30, 42, 52, 54, 52, 59, 56, 68, 64, 66, 70, 86, 86, 80});
    // Braking and handling both leave 16 points between the starting value and the maximum for
    // each car: car 0 brakes from 33 to 49 and handles from 30 to 46. The speed margin varies from
    // car to car.
    EXPECT_TABLE(maxBrakePercentage, {49, 46, 58, 68, 70, 68, 75, 72, 84, 80, 82, 86, 86, 86, 80});
    EXPECT_TABLE(initHandlingPercentage, {30, 33, 38, 42, 52, 49, 54, 52, 65, 68, 74, 78, 78, 78, 68});
    EXPECT_TABLE(handlingPercentage, {30, 33, 38, 42, 52, 49, 54, 52, 65, 68, 74, 78, 94, 94, 84});
    EXPECT_TABLE(maxHandlingPercentage, {46, 49, 54, 58, 68, 65, 70, 68, 81, 84, 90, 94, 94, 94, 84});
    EXPECT_TABLE(rewardedTestDrive, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1});
    // Pointers to members let one loop check three tables, which works because they share the type
    // PerCarInts. Level 5 for cars 12 to 14 agrees with their current values standing at the
    // maximum.
    for (PerCarInts GameManager::*levels : {&GameManager::currentSpeedUpgradLevel, &GameManager::currentBrakeUpgradLevel,
                         &GameManager::currentHandlingUpgradLevel})
        ExpectTable("upgrade level", gm().*levels, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 5, 5});
    for (PerCarInts GameManager::*free : {&GameManager::freeSpeedUpgrade, &GameManager::freeHandlingUpgrade,
                       &GameManager::freeBrakeUpgrade})
        ExpectTable("free upgrades", gm().*free, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1});
    // The entry is chosen by the current level, and levels start at 1, so entry 0 is zero and
    // entry 4 pays for the step to level 5. A car at level 5 has no entry to read.
    EXPECT_TABLE(carSpeedMoney, {0, 500, 1000, 1500, 2000});
    EXPECT_TABLE(carBrakeMoney, {0, 500, 1000, 1500, 2000});
    EXPECT_TABLE(carHandlingMoney, {0, 500, 1000, 1500, 2000});
}

TEST_F(EconomyTables, CarGeometryAndLookState) {
    EXPECT_TABLE(carHeightAdjust, {0.339f, 0.34f, 0.362f, 0.357f, 0.344f, 0.362f, 0.326f, 0.33f, 0.35f, 0.357f, 0.34f, 0.348f, 0.35f, 0.341f, 0.353f});
    EXPECT_TABLE(carBodyDefaultValue, {-0.04f, 2.9802f, 2.9802f, -2.9802f, 0, -2.9802f, 0, 0, -2.9802f, 0, 0, -2.9802f, 0, 0, 0});
    // Car 7 is the only one whose x differs from y and z, so these scales cannot be reduced to one
    // number per car.
    EXPECT_TABLE(appliedWheelScale, {V{0.771f, 0.771f, 0.771f}, V{0.8861f, 0.8861f, 0.8861f}, V{0.9204f, 0.9204f, 0.9204f}, V{0.9358f, 0.9358f, 0.9358f}, V{0.9075f, 0.9075f, 0.9075f}, V{0.8617f, 0.8617f, 0.8617f}, V{0.8747f, 0.8747f, 0.8747f}, V{0.9185f, 0.8747f, 0.8747f}, V{0.91f, 0.91f, 0.91f}, V{0.912f, 0.912f, 0.912f}, V{0.9435f, 0.9435f, 0.9435f}, V{0.8801f, 0.8801f, 0.8801f}, V{0.9f, 0.9f, 0.9f}, V{1, 1, 1}, V{1, 1, 1}});
    // Two zero vectors are needed because the expected type follows the table's element type, and
    // a vector of int does not convert to a vector of float.
    const std::vector<int> zeros(15, 0);
    const std::vector<float> zerosF(15, 0.0f);
    EXPECT_TABLE(appliedColorId, zeros);
    EXPECT_TABLE(appliedWheelId, zeros);
    EXPECT_TABLE(carStanceSliderValue, zerosF);
    EXPECT_TABLE(stanceValue, zerosF);
    EXPECT_TABLE(carBodyHeightPosition, zerosF);
    // These elements are strings, so the starting state is the text "0" and not the number.
    EXPECT_TABLE(unlockedColorId, std::vector<std::string>(15, "0"));
    EXPECT_TABLE(unlockedWheelId, std::vector<std::string>(15, "0"));
    EXPECT_TABLE(namePlate, std::vector<std::string>(15, "TOVA NIX"));
    EXPECT_TABLE(carUnlockedItemsCount, std::vector<int>(15, 6));
}

// The colour tables here have twelve entries each and share one index, the paint number. The
// garage and glass tables repeat some paints exactly and adjust others: glass entry 4 equals paint
// 4, but entry 5 is a brighter blue.
TEST_F(EconomyTables, PaintsRimsAndGarageColours) {
    EXPECT_TABLE(colorCode, {C{1, 0.6824f, 0.0549f, 1}, C{1, 0.2705f, 0.0078f, 1}, C{0.6313f, 0.396f, 0.2509f, 1}, C{0.849f, 0.849f, 0.849f, 1}, C{0.0784f, 0.5098f, 0.0666f, 1}, C{0.0078f, 0.2039f, 0.4666f, 1}, C{0.8823f, 0.0666f, 0.1215f, 1}, C{0.945f, 0.2f, 0.447f, 1}, C{0.6784f, 0.3725f, 0.9764f, 1}, C{0.5686f, 0.5686f, 0.5686f, 1}, C{0.1215f, 0.5333f, 0.7176f, 1}, C{0.0666f, 0.0666f, 0.0666f, 1}});
    EXPECT_TABLE(garageBGcolorCodes, {C{0.5283f, 0.3515f, 0.0024f, 1}, C{0.4905f, 0.1295f, 0, 1}, C{0.3301f, 0.1375f, 0, 1}, C{0.5471f, 0.5471f, 0.5471f, 1}, C{0.0784f, 0.5098f, 0.0666f, 1}, C{0, 0.0604f, 0.1415f, 1}, C{0.4622f, 0, 0.0338f, 1}, C{0.945f, 0.2f, 0.447f, 1}, C{0.3669f, 0.0169f, 0.7169f, 1}, C{0.2641f, 0.2641f, 0.2641f, 1}, C{0, 0.2343f, 0.3207f, 1}, C{0.1792f, 0.1792f, 0.1792f, 1}});
    EXPECT_TABLE(garageBGColorCodeWithoutReflection, {C{0.34f, 0.224f, 0, 1}, C{0.34f, 0.09f, 0, 1}, C{0.22f, 0.1336f, 0.0786f, 1}, C{0.29f, 0.29f, 0.29f, 1}, C{0.0376f, 0.173f, 0.0338f, 1}, C{0.0107f, 0.0733f, 0.161f, 1}, C{0.296f, 0.0138f, 0.0353f, 1}, C{0.312f, 0.0722f, 0.1522f, 1}, C{0.226f, 0.1341f, 0.318f, 1}, C{0.193f, 0.193f, 0.193f, 1}, C{0.0668f, 0.1807f, 0.22f, 1}, C{0.149f, 0.149f, 0.149f, 1}});
    EXPECT_TABLE(garageGlassShader, {C{1, 0.6824f, 0.0549f, 1}, C{1, 0.2705f, 0.0078f, 1}, C{0.6313f, 0.396f, 0.2509f, 1}, C{0.849f, 0.849f, 0.849f, 1}, C{0.0784f, 0.5098f, 0.0666f, 1}, C{0.0235f, 0.4408f, 1, 1}, C{1, 0.1556f, 0.2124f, 1}, C{0.945f, 0.2f, 0.447f, 1}, C{0.6554f, 0.2971f, 1, 1}, C{0.8679f, 0.8679f, 0.8679f, 1}, C{0.1215f, 0.5333f, 0.7176f, 1}, C{0.7735f, 0.7735f, 0.7735f, 1}});
    EXPECT_TABLE(knightmareEmissIntensity, {0.8f, 0.8f, 1.5f, 0.8f, 1.76f, 1.882817f, 0.963734f, 0.864689f, 0.81753f, 1.597589f, 1.261824f, 1.2f});
    // Paint and wheel prices are both 500 times the index, from 0 up to 5500 for entry 11. Entry 0
    // is free and is the only one unlocked in the two lock tables below.
    EXPECT_TABLE(coinsToUnlockTheColor, {0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500});
    EXPECT_TABLE(coinsToUnlockTheWheel, {0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500});
    EXPECT_TABLE(colorLocked, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_TABLE(wheelLocked, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // This colour is a single field outside the tables, so it goes straight to ExpectSame with its
    // own label.
    ExpectSame(gm().garageBGColorCodeWithoutReflection_DefaultColorCode, C{0.191f, 0.191f, 0.191f, 1}, "grey floor");
    EXPECT_EQ(gm().garageBGcolor, 1);
}

TEST_F(EconomyTables, UnderglowChaseAndBalloonColours) {
    // Entry 0 is zero in all four channels, alpha included, while the other eleven have alpha 0.8.
    // Filling in an alpha for entry 0 would turn it from fully transparent into black.
    EXPECT_TABLE(carBottomLightColorCode, {C{0, 0, 0, 0}, C{1, 0.664f, 0, 0.8f}, C{1, 0.1976f, 0.0078f, 0.8f}, C{0.849f, 0.849f, 0.849f, 0.8f}, C{0.5754f, 0.2204f, 0, 0.8f}, C{0, 0.6509f, 0.1366f, 0.8f}, C{0.8823f, 0.0666f, 0.1215f, 0.8f}, C{0, 0.2741f, 0.6415f, 0.8f}, C{0.5943f, 0.2495f, 0.2563f, 0.8f}, C{0.5686f, 0.5686f, 0.5686f, 0.8f}, C{0.3383f, 0.0756f, 0.5943f, 0.8f}, C{0, 0.6875f, 1, 0.8f}});
    EXPECT_TABLE(chaseCarsColorCodees, {C{0.2705f, 0.7019f, 0.6313f, 1}, C{0, 0.8274f, 0.8901f, 1}, C{0.4431f, 0.749f, 0.1686f, 1}, C{1, 0.6823f, 0.0549f, 1}, C{0.1333f, 0.749f, 0.6078f, 1}, C{0.8901f, 0.6705f, 0.349f, 1}, C{0.9254f, 0.1019f, 0.2235f, 1}, C{0.3411f, 0.1019f, 0.9254f, 1}, C{0.0901f, 0.5019f, 0.1176f, 1}, C{0.9803f, 0.5019f, 0.1176f, 1}, C{0.145f, 0.145f, 0.145f, 1}, C{0.8313f, 0.8313f, 0.8313f, 1}});
    EXPECT_TABLE(airBalloonsColorCode, {C{1, 0.8235f, 0.1137f, 1}, C{1, 0.2705f, 0.0078f, 1}, C{0.6313f, 0.396f, 0.2509f, 1}, C{0.3019f, 0.8235f, 0.4117f, 1}, C{0.0078f, 0.2039f, 0.4666f, 1}, C{0.8823f, 0.0666f, 0.1215f, 1}, C{0.9803f, 0.3843f, 0.396f, 1}, C{0.6784f, 0.3725f, 0.9764f, 1}, C{0.5686f, 0.5686f, 0.5686f, 1}, C{0.1215f, 0.5333f, 0.7176f, 1}, C{0.9339f, 0.1189f, 0.625f, 1}, C{0.9905f, 0, 0.0088f, 1}});
    ExpectSame(gm().carMaxOutEffectColor, C{0.9058f, 0.7411f, 0.3137f, 1}, "carMaxOutEffectColor");
    // Same red, green and blue as the colour above, at half the alpha.
    ExpectSame(gm().carMaxOutEffectColorMultiplayerGamePlay, C{0.9058f, 0.7411f, 0.3137f, 0.5f},
               "carMaxOutEffectColorMultiplayerGamePlay");
}

TEST_F(EconomyTables, GearboxLocationsModesAndProgress) {
    // Both gear tables hold seven entries, one more than the six gears of the largest gearbox.
    // Timings rise with the index while ratios fall.
    EXPECT_TABLE(gearShiftTimingArray, {2, 2.4f, 3.2f, 6.7f, 8.4f, 9.7f, 10.8f});
    EXPECT_TABLE(gearRatiosArray, {3.3f, 1.95f, 1.3f, 1, 0.8f, 0.72f, 0.71f});
    // The five locations share an index. Location 0 starts unlocked, costs nothing and is the only
    // one with its trial status set.
    EXPECT_TABLE(locationLocked, {0, 1, 1, 1, 1});
    EXPECT_TABLE(locationMoney, {0, 19000, 29000, 49000, 99000});
    EXPECT_TABLE(locationTrialStatus, {1, 0, 0, 0, 0});
    // Only modes 2 and 3 start locked, and they are the only ones with a price, 99000 and 49000.
    // The trial table below has just two entries, so it cannot be read with the same index as
    // these seven.
    EXPECT_TABLE(gameModeLocked, {0, 0, 1, 1, 0, 0, 0});
    EXPECT_TABLE(gameModeMoney, {0, 0, 99000, 49000, 0, 0, 0});
    EXPECT_TABLE(gameModeTrialStatus, {0, 0});
    EXPECT_TABLE(isAllGameModesPlayedInArray, std::vector<int>(7, 1));
    // In both career tables the first entry starts at 1 and the rest at 2. There are 100
    // challenges and 50 levels, so the two vectors differ only in length.
    std::vector<int> challenges(100, 2), levels(50, 2);
    challenges[0] = levels[0] = 1;
    EXPECT_TABLE(careerStatusLocked, challenges);
    EXPECT_TABLE(careerRaceModeLocked, levels);
    EXPECT_TABLE(newHighScoreForChallengeMode, std::vector<int>(100, 0));
    EXPECT_TABLE(challengeModeRewardedLife, std::vector<int>(100, 0));
    EXPECT_TABLE(achievementLockStatusArray, std::vector<int>(33, 0));
    EXPECT_TABLE(userClaimedCashForAchievements, std::vector<int>(33, 0));
    // Each threshold is twice the one before. The starting nextLevelScore of 10000 lies below the
    // first of them.
    EXPECT_TABLE(userXPlevel, {25000, 50000, 100000, 200000});
    EXPECT_EQ(gm().nextLevelScore, 10000);
}

TEST_F(EconomyTables, MultiplayerAndControlDefaults) {
    EXPECT_TABLE(betAmountBucketInPrivateRoom, {2000, 4000, 6000, 8000, 10000});
    // The global bet equals the lowest of the private room's amounts.
    EXPECT_EQ(gm().betAmountInGlobalRoom, 2000);
    // Slot 0 sits at the origin without rotation. Slots 1 to 4 are raised by 0.37 and turned 180
    // degrees about y, so positions and rotations must keep the same order.
    EXPECT_TABLE(opponentPlayersLobbyPosition,
                 {V{0, 0, 0}, V{-2.52f, 0.37f, 2.01f}, V{2.84f, 0.37f, 2.7f}, V{6.17f, 0.37f, 6.93f}, V{-4.76f, 0.37f, 6.93f}});
    EXPECT_TABLE(opponentPlayersLobbyRotation,
                 {V{0, 0, 0}, V{0, 180, 0}, V{0, 180, 0}, V{0, 180, 0}, V{0, 180, 0}});
    EXPECT_TABLE(noOfRacesPlayedInMultiplayer, {14, 17, 20, 30, 60});
    // Wins pair with the races played at the same index and never exceed them: 12 of 14 in slot 0,
    // 45 of 60 in slot 4.
    EXPECT_TABLE(noOfRacesWonInMultiplayer, {12, 11, 16, 23, 45});
    EXPECT_TABLE(playersHavingMaxCash, {100000, 200580, 3004500, 4000000, 500000});
    EXPECT_EQ(gm().matchesPlayedInGlobal, 14);
    EXPECT_TABLE(playerNameInGlobal, std::vector<std::string>(5, "-"));
    EXPECT_TABLE(playerNameInPrivate, std::vector<std::string>(5, "-"));
    // The expected value is the same for every control, so these loops compare each element and do
    // not state the length.
    for (float opacity : gm().controlsOpacityLevel_Manual_Button) EXPECT_FLOAT_EQ(opacity, 0.7f);
    for (float opacity : gm().controlsOpacityLevel_Auto_Steering) EXPECT_FLOAT_EQ(opacity, 0.7f);
    for (const std::string& name : gm().customisation_Controls_Order_Tilt_Manual) EXPECT_EQ(name, "");
}

// The factor is the car index plus one, so car 0 pays the plain table price instead of nothing.
// For car 11 at level 4 that makes 2000 * 12 = 24000.
TEST_F(EconomyTables, UpgradeCostsGrowWithTheCarIndex) {
    // Level L's next upgrade costs entry L times (car + 1): car 11's last speed upgrade.
    EXPECT_EQ(gm().carSpeedMoney[4] * (11 + 1), 24000);
    // The cheapest step, car 0 leaving level 1: 500 * 1.
    EXPECT_EQ(gm().carBrakeMoney[1] * (0 + 1), 500);
}

#undef EXPECT_TABLE

namespace {

// The presets below are filled by position, so the member order is part of the data. Ambient, fog
// and sun are three neighbouring colours, and swapping two of them would still compile.
struct Preset {
    C skybox;
    float exposure, rotation;
    C ambient, fog, sun;
    V sunRotation;
    float sunIntensity;
};

// A row with fewer than three presets would also compile, with the remaining ones set to zero.
struct LocationPresets {
    const char* name;
    Preset presets[3];
};

// The row is the location number and the column the preset number; the names serve only as labels
// in failures. Angles are compared as plain numbers, so the -30 under MountainDay would not match
// an equivalent 330.
const LocationPresets kPresets[] = {
    {"Green", {
        {C{1, 1, 1, 1}, 2, 0, C{0.9245f, 0.9061f, 0.7457f, 1}, C{0.8302f, 0.8302f, 0.56f, 1}, C{1, 1, 1, 1}, V{40, 30, 0}, 1},
        {C{0.3491f, 0.3277f, 0.3277f, 1}, 2.5f, 165, C{0.7642f, 0.7642f, 0.7642f, 1}, C{0.3059f, 0.2706f, 0.3216f, 1}, C{1, 1, 1, 1}, V{65, 40, 0}, 1},
        {C{1, 1, 1, 1}, 1.1f, 115, C{1, 1, 1, 1}, C{0.3922f, 0.3765f, 0.4314f, 1}, C{1, 1, 1, 1}, V{40, 230, 0}, 1},
    }},
    {"City", {
        {C{0.5467f, 0.5646f, 0.5943f, 1}, 1, 330, C{1, 1, 1, 1}, C{0.6784f, 0.8118f, 0.9216f, 1}, C{0.8f, 0.84f, 0.94f, 1}, V{150, 90, 0}, 0.8f},
        {C{1, 0.8773f, 0.3632f, 1}, 0.55f, 355, C{0.9717f, 0.9237f, 0.7654f, 1}, C{0.8122f, 0.6949f, 0.2902f, 1}, C{0.965f, 1, 0.5f, 1}, V{160, 40, 0}, 0.7f},
        {C{0.286f, 0.5538f, 0.9623f, 1}, 0.45f, 0, C{1, 1, 1, 1}, C{0.2667f, 0.4745f, 0.7647f, 1}, C{0.6844f, 0.7382f, 0.8585f, 1}, V{70, 250, 0}, 1},
    }},
    {"MountainDay", {
        {C{0.8962f, 0.8751f, 0.8751f, 1}, 1, 0, C{0.9481f, 0.9481f, 1, 1}, C{0.5765f, 0.6157f, 0.702f, 1}, C{0.5019f, 0.5019f, 0.5019f, 1}, V{60, -30, 0}, 1},
        {C{0.7305f, 0.8092f, 0.9057f, 1}, 1.1f, 251, C{0.967f, 0.9756f, 1, 1}, C{0.5686f, 0.7569f, 0.9843f, 1}, C{0.8632f, 0.9256f, 1, 1}, V{30, 225, 0}, 1},
        {C{0.9623f, 0.7974f, 0.522f, 1}, 1.2f, 266, C{1, 0.9238f, 0.8538f, 1}, C{0.8353f, 0.8118f, 0.6549f, 1}, C{1, 0.876f, 0.6557f, 1}, V{40, 230, 0}, 1},
    }},
    {"MountainNight", {
        {C{0.0547f, 0.1157f, 0.7736f, 1}, 2.87f, 60, C{0.42f, 0.45f, 0.7f, 1}, C{0.067f, 0.0745f, 0.3098f, 1}, C{1, 1, 1, 1}, V{60, 330, 0}, 0.5f},
        {C{0.9057f, 0.5206f, 0.4656f, 1}, 1, 52, C{0.65f, 0.65f, 0.65f, 1}, C{0.4157f, 0.0941f, 0.0471f, 1}, C{0.6698f, 0.654f, 0.654f, 1}, V{40, 80, 0}, 0.5f},
        {C{0.451f, 0.4235f, 0.4196f, 1}, 1, 177, C{0.7f, 0.7f, 0.6f, 1}, C{0.027f, 0, 0, 1}, C{0.7642f, 0.7642f, 0.7642f, 1}, V{40, 250, 0}, 0.5f},
    }},
    {"Snow", {
        {C{0.5019f, 0.5019f, 0.5019f, 1}, 1.48f, 0, C{0.9151f, 0.9151f, 0.9151f, 1}, C{0.8571f, 0.8929f, 0.9717f, 1}, C{1, 1, 1, 1}, V{80, 330, 0}, 0.5f},
        {C{0.3607f, 0.4392f, 0.4627f, 1}, 1, 0, C{0.6871f, 0.7412f, 0.7547f, 1}, C{0.4118f, 0.5294f, 0.5608f, 1}, C{0.6128f, 0.8107f, 0.8491f, 1}, V{80, 330, 0}, 0.5f},
        {C{0.5189f, 0.5017f, 0.5017f, 1}, 1.2f, 180, C{0.6766f, 0.7158f, 0.7925f, 1}, C{0.5686f, 0.6275f, 0.6549f, 1}, C{0.4352f, 0.4352f, 0.4352f, 1}, V{80, 330, 0}, 0.4f},
    }},
};

}  // namespace

TEST(LightingPresets, EachLocationAndPresetNumberSetsItsLighting) {
    GameHarness h;
    h.Boot();
    h.Frames(1);
    GameManager& g = *GameManager::instance;
    g.userLastSelectedGameMode = Multiplayer;  // the preset number is the server's
    // All fifteen combinations run on the same manager, so each call has to overwrite what the
    // previous one left. A field that some branch forgot to set would show up as the value of an
    // earlier preset.
    for (int location = 0; location < 5; ++location) {
        for (int preset = 0; preset < 3; ++preset) {
            const Preset& p = kPresets[location].presets[preset];
            const std::string at = std::string(kPresets[location].name) + " preset " + std::to_string(preset);
            g.userLastSelectedLocation = location;
            g.environmentRandomType = preset;
            // Location, preset number and game mode must be set before this call, which takes its
            // choice from the manager's fields and leaves the result there too.
            g.SetUpEnvironmentLighting();
            ExpectSame(g.skyboxColor, p.skybox, at + " skybox colour");
            ExpectSame(g.skyboxExposure, p.exposure, at + " exposure");
            ExpectSame(g.skyboxRotation, p.rotation, at + " skybox rotation");
            ExpectSame(g.ambientColor, p.ambient, at + " ambient");
            ExpectSame(g.environmentFog, p.fog, at + " fog");
            ExpectSame(g.directionalLightColor, p.sun, at + " sun colour");
            ExpectSame(g.directionalLightRotation, p.sunRotation, at + " sun rotation");
            ExpectSame(g.directionalLightIntensity, p.sunIntensity, at + " sun intensity");
            // In multiplayer the call must keep the preset number it was given and not pick
            // another, or the chosen lighting would no longer follow the server.
            EXPECT_EQ(g.environmentRandomType, preset) << at;
        }
    }
}

// These distances are read straight after Boot, with no frame run and no lighting set up, so they
// must already be in place by then. In each pair the start lies nearer than the end.
TEST(LightingPresets, FogDistancesAreFixedPerLocation) {
    GameHarness h;
    h.Boot();
    GameManager& g = *GameManager::instance;
    EXPECT_FLOAT_EQ(g.environmentFogStartDistance_Green, 30);
    EXPECT_FLOAT_EQ(g.environmentFogEndDistance_Green, 150);
    EXPECT_FLOAT_EQ(g.environmentFogStartDistance_City, 10);
    EXPECT_FLOAT_EQ(g.environmentFogEndDistance_City, 180);
    EXPECT_FLOAT_EQ(g.environmentFogStartDistance_Snow, 1);
    EXPECT_FLOAT_EQ(g.environmentFogEndDistance_Snow, 110);
}
