/*
 * Checks what a new GameManager holds before anything is loaded, and the rules its built-in tables
 * have to keep. The tests create an EngineRuntime and then add the component to a new scene
 * object, whose fields they read directly. Most need no engine step; the test for a duplicate
 * manager runs one before it looks for the copy. The table tests compare entries with each other
 * or with a formula in many places, so values can be tuned as long as the relations hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "game/core/game_manager.h"

using namespace engine;
using game::GameManager;

namespace {

// An EngineRuntime must already be alive. The reference points to a component the caller does not
// own.
GameManager& MakeGameManager(const char* name = "GameManager") {
    return SceneObject::Create(name).AddComponent<GameManager>();
}

}  // namespace

TEST(GameManagerState, FreshGameDefaults) {
    EngineRuntime rt;
    GameManager& g = MakeGameManager();
    EXPECT_EQ(g.userCoins, 0);
    EXPECT_EQ(g.userLastSelectedCar, 0);
    EXPECT_EQ(g.userLastSelectedLocation, 0);
    EXPECT_EQ(g.userLastSelectedGameMode, 0);
    EXPECT_EQ(g.cameraType, 3);
    EXPECT_EQ(g.lastSelectedControl, 1);
    EXPECT_EQ(g.autoAcceleration, 0);
    EXPECT_EQ(g.mobilePlayUserControl, 0);
    EXPECT_EQ(g.mariaVoiceEnabled, 1);
    EXPECT_EQ(g.playerName, "TOVA NIX");
    EXPECT_EQ(g.nextLevelScore, 10000);
    EXPECT_EQ(g.carLocked[0], 0);
    EXPECT_EQ(g.unlockedColorId[0], "0");
    EXPECT_EQ(g.locationLocked[0], 0);
    // The career lists know a third state: entry 0 starts at 1 and later ones at 2, whereas in the
    // car list 0 is open and 1 is locked.
    EXPECT_EQ(g.careerStatusLocked[0], 1);
    EXPECT_EQ(g.careerRaceModeLocked[0], 1);
    EXPECT_EQ(g.careerRaceModenumberOfBosses, 1);
    EXPECT_EQ(g.generalVoiceOver[0], "3_2_1 _GO");
}

TEST(GameManagerState, SecondCopyDestroysItselfAndLeavesTheInstance) {
    EngineRuntime rt;
    GameManager& first = MakeGameManager();
    first.userCoins = 1234;
    // A Ref turns false once its object is destroyed, so it can still be tested after the step,
    // when a plain reference would dangle.
    Ref<SceneObject> second = &MakeGameManager("Copy").gameObject();
    rt.Step(0.016f);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameManager::instance.get(), &first);
    EXPECT_EQ(GameManager::instance->userCoins, 1234);
    EXPECT_TRUE(first.gameObject().IsPersistent());
}

// Only the hour decides, and 12 still counts: 12:59 is morning and 13:00 is not.
TEST(GameManagerState, MorningMeansLocalHourTwelveOrEarlier) {
    struct Case { int hour, minute; bool morning; };
    for (Case c : {Case{0, 0, true}, Case{12, 59, true}, Case{13, 0, false}, Case{23, 59, false}}) {
        // Declared before the runtime, which is given its address, so the clock is destroyed after
        // it.
        ManualClock clock({2026, 6, 1, c.hour, c.minute, 0, 0});
        EngineRuntime rt({.clock = &clock});
        GameManager& g = MakeGameManager();
        EXPECT_EQ(g.morningTime, c.morning) << c.hour << ":" << c.minute;
    }
}

TEST(GameManagerState, ScalarFieldsAreReachableByName) {
    EngineRuntime rt;
    GameManager& g = MakeGameManager();
    g.userCoins = 42;
    g.userTravelledDistance = 1.5f;
    EXPECT_EQ(std::get<int64_t>(*g.GetField("userCoins")), 42);
    // Floats come back widened to double. 1.5 has an exact binary form, so the comparison holds
    // without a tolerance.
    EXPECT_DOUBLE_EQ(std::get<double>(*g.GetField("userTravelledDistance")), 1.5);
    EXPECT_EQ(std::get<std::string>(*g.GetField("playerName")), "TOVA NIX");
    EXPECT_EQ(std::get<int64_t>(*g.GetField("currentScene")), 0);
    EXPECT_FALSE(g.GetField("noSuchField").has_value());
    EXPECT_FALSE(g.GetField("userCarPosition").has_value());  // not a placeholder value
    auto names = GameManager::FieldNames();
    // A set drops duplicates, so equal sizes mean that no field name is listed twice.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
}

// Rules the content tables must keep, whatever their values.
TEST(GameManagerTables, IndexListsStayInsideTheirTargetLists) {
    EngineRuntime rt;
    GameManager& g = MakeGameManager();
    // Guards lookups made through these index lists: one entry equal to the target's size would
    // already read past its end. An empty list passes.
    auto inside = [](const std::vector<int>& idx, size_t size) {
        return std::all_of(idx.begin(), idx.end(), [&](int i) { return i >= 0 && size_t(i) < size; });
    };
    EXPECT_TRUE(inside(g.runTimeApreciatingVoiceIndex, g.voiceOverArrayForApreciating.size()));
    EXPECT_TRUE(inside(g.challengeEndTimerVoiceOver, g.generalVoiceOver.size()));
    for (auto* set : {&g.setOneVoiceOverIndex, &g.setTwoVoiceOverIndex, &g.setThreeVoiceOverIndex,
                      &g.setFourVoiceOverIndex, &g.setFiveVoiceOverIndex, &g.setSixVoiceOverIndex,
                      &g.setSevenVoiceOverIndex, &g.setEightVoiceOverIndex})
        EXPECT_TRUE(inside(*set, g.voiceOverArrayForLoosing.size()));
}

TEST(GameManagerTables, CarTablesKeepTheirRules) {
    EngineRuntime rt;
    GameManager& g = MakeGameManager();
    for (int c = 0; c < game::kCarCount; ++c) {
        // Start, current and top rating must not cross, or an upgrade would begin above its own
        // limit.
        EXPECT_LE(g.initSpeedPercentage[c], g.speedPercentage[c]) << c;
        EXPECT_LE(g.speedPercentage[c], g.maxSpeedPercentage[c]) << c;
        EXPECT_LE(g.brakePercentage[c], g.maxBrakePercentage[c]) << c;
        EXPECT_LE(g.handlingPercentage[c], g.maxHandlingPercentage[c]) << c;
        EXPECT_GE(g.numberOfCarSilencers[c], 0);
        EXPECT_LE(g.numberOfCarSilencers[c], 2);
        EXPECT_EQ(g.carLocked[c], c == 0 ? 0 : 1);
        // Cars from 12 on come fully upgraded: level 5, with the speed rating already at its
        // maximum.
        bool special = c >= 12;
        EXPECT_EQ(g.currentSpeedUpgradLevel[c], special ? 5 : 1) << c;
        if (special) {
            EXPECT_EQ(g.speedPercentage[c], g.maxSpeedPercentage[c]) << c;
        }
    }
    // Upgrade price of level L is entry L times (car + 1): car 11's last speed upgrade.
    EXPECT_EQ(g.carSpeedMoney[4] * (11 + 1), 24000);
    EXPECT_EQ(g.carBottomLightColorCode[0].a, 0.0f);  // light 0 is "off"
    for (int i = 0; i < game::kPaintCount; ++i) {
        // Paint 0 is free and open from the start; the price then rises by 500 a step, so paint 3
        // costs 1500.
        EXPECT_EQ(g.coinsToUnlockTheColor[i], 500 * i);
        EXPECT_EQ(g.colorLocked[i], i == 0 ? 0 : 1);
    }
    // Together with the two lines below, the count shows that no mode other than these two starts
    // locked.
    EXPECT_EQ(std::count(g.gameModeLocked.begin(), g.gameModeLocked.end(), 1), 2);
    EXPECT_EQ(g.gameModeLocked[game::Chase], 1);
    EXPECT_EQ(g.gameModeLocked[game::TimeTrial], 1);
    EXPECT_EQ(std::count(g.careerStatusLocked.begin(), g.careerStatusLocked.end(), 2), 99);
    EXPECT_EQ(std::count(g.careerRaceModeLocked.begin(), g.careerRaceModeLocked.end(), 2), 49);
    // LocaleTables asks for tips_0 to tips_51, one key for each tip, so a change in this number
    // has to be made there and in the locale files too.
    EXPECT_EQ(g.gameTipsString.size(), 52u);
    for (auto& rot : g.directionalLightRotation_Snow) EXPECT_EQ(rot, (engine::Vector3{80, 330, 0}));
}
