// The progress snapshot: saving it, and applying a received one to an empty store.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/prefs/prefs.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"

using namespace engine;
using namespace game;

namespace {

// A world with the two components on its own store.
struct World {
    // Members are initialised before this body runs, so the runtime already exists when the scene
    // objects are created. No frame is stepped, so the handler's start does not run; a test that
    // wants the start-up load calls it itself.
    World() {
        gm = &SceneObject::Create("GameManager").AddComponent<GameManager>();
        prefs = &SceneObject::Create("PlayerPrefsHandler").AddComponent<PlayerPrefsHandler>();
    }
    EngineRuntime rt;
    // Bound once, to the store in use when the World is built. No test here installs another one
    // afterwards, which would leave this reference behind.
    PrefsStore& store = Prefs::Get().Store();
    GameManager* gm = nullptr;
    PlayerPrefsHandler* prefs = nullptr;
};

// Turns any field into text so that ints, floats, strings and arrays fit one list and compare
// alike. An array holding 1 and 0 becomes "1,0,". A stream prints floats with six significant
// digits by default, so 512.375f gives "512.375" and differences beyond that are not seen.
template <class T>
std::string Text(const T& value) {
    std::ostringstream out;
    // Strings have begin() too; without the exclusion "X" would be printed character by character
    // as "X,".
    if constexpr (requires { value.begin(); } && !std::is_same_v<T, std::string>) {
        for (const auto& v : value) out << v << ',';
    } else {
        out << value;
    }
    return out.str();
}

// Pairs the member's name, used as the failure message, with a reader that returns its text.
#define FIELD(name) {#name, [](const GameManager& g, const CONTROLLER&) { return Text(g.name); }}
#define XP_FIELD(name) {#name, [](const GameManager&, const CONTROLLER& x) { return Text(x.name); }}

// Everything a snapshot carries into the game.
const std::vector<std::pair<const char*, std::function<std::string(const GameManager&, const CONTROLLER&)>>> kApplied = {
    FIELD(userCoins), FIELD(userLastSelectedCar), XP_FIELD(userCurrentXpLevelProgress), XP_FIELD(userCurrentScore),
    FIELD(nextLevelScore), FIELD(userCarMaximumSpeedforPlayerProfile), FIELD(totalNumberOfOverTakes),
    FIELD(lastCompletedLevelInChallengeMode), FIELD(challengeModeLastUnlockedLevel), FIELD(totalDistanceTravelled),
    FIELD(highestDistanceTravelledInSingleRace), FIELD(maxSurvivalTimeForPlayerProfile), FIELD(totalScore),
    FIELD(totalNumberofRaces), FIELD(chaseModeLevelNumber), FIELD(careerStatusLocked),
    FIELD(multiplayerCompletedRaceBestTime), FIELD(onboardingInstructionMoneyClaimed), FIELD(rateUsLevelComplete),
    FIELD(achievementLockStatusArray), FIELD(careerRaceModeLocked), FIELD(numberOfGameLaunches),
    FIELD(playGamesFileOpened), FIELD(carLocked), FIELD(unlockedColorId), FIELD(unlockedWheelId),
    FIELD(speedPercentage), FIELD(brakePercentage), FIELD(handlingPercentage), FIELD(currentSpeedUpgradLevel),
    FIELD(currentHandlingUpgradLevel), FIELD(currentBrakeUpgradLevel), FIELD(namePlate), FIELD(appliedColorId),
    FIELD(appliedWheelId), FIELD(freeSpeedUpgrade), FIELD(freeHandlingUpgrade), FIELD(freeBrakeUpgrade),
    FIELD(rewardedTestDrive), FIELD(carStanceSliderValue), FIELD(appliedLightId), FIELD(locationLocked),
    FIELD(locationTrialStatus), FIELD(gameModeLocked), FIELD(gameModeTrialStatus), FIELD(longestDistanceInOneWay),
    FIELD(longestDistanceInTwoWay), FIELD(maximumDistanceInSingleRaceOneWay), FIELD(maximumDistanceInSingleRaceTwoWay),
    FIELD(newHighScoreOneWayForEndless), FIELD(newHighScoreTwoWayForEndless), FIELD(newHighScoreForChallengeMode),
};

#undef FIELD
#undef XP_FIELD

// Results are in the order of kApplied, so equal positions in two calls mean the same field. The
// CONTROLLER values come from the global instance and not from the World passed in, so call this
// while that World is the live one.
std::vector<std::string> AppliedFields(const World& w) {
    std::vector<std::string> out;
    for (const auto& [name, read] : kApplied) out.push_back(read(*w.gm, CONTROLLER::Get()));
    return out;
}

// A player some way into the game: each value set live and stored, as the game does.
void PlayFor(World& w) {
    GameManager& g = *w.gm;
    PlayerPrefsHandler& p = *w.prefs;
    CONTROLLER& xp = CONTROLLER::Get();
    p.CheckAndLoadPlayerPrefs();  // as at start-up
    // The assignment yields its value, so the live field and the store get the same 48250 from one
    // expression.
    p.SetUserCoins(g.userCoins = 48250);
    p.SetLastSelectedCarIndex(g.userLastSelectedCar = 6);
    p.SetUserCurrentExperienceLevel(xp.userCurrentXpLevelProgress = 4);
    p.SetUserTotalScore(xp.userCurrentScore = 812);
    // From here the scalar fields are set live without a setter call, so the snapshot has them
    // right only if saving reads the live fields.
    g.nextLevelScore = 30000;
    g.userCarMaximumSpeedforPlayerProfile = 233;
    g.totalNumberOfOverTakes = 410;
    g.lastCompletedLevelInChallengeMode = 12;
    g.challengeModeLastUnlockedLevel = 13;
    g.totalDistanceTravelled = 512.375f;
    g.highestDistanceTravelledInSingleRace = 21.1f;
    g.maxSurvivalTimeForPlayerProfile = 301.7f;
    g.totalScore = 777777;
    g.totalNumberofRaces = 88;
    g.chaseModeLevelNumber = 5;
    g.careerStatusLocked[0] = 0;
    g.careerStatusLocked[1] = 1;
    g.multiplayerCompletedRaceBestTime = 97.25f;
    g.onboardingInstructionMoneyClaimed = 1;
    g.rateUsLevelComplete = 7;
    g.achievementLockStatusArray[3] = g.achievementLockStatusArray[30] = 1;
    // This array is not in kApplied, so the round trip does not compare it.
    g.userClaimedCashForAchievements[3] = 1;
    g.careerRaceModeLocked[0] = 0;
    g.careerRaceModeLocked[1] = 1;
    g.numberOfGameLaunches = 19;
    g.playGamesFileOpened = 1;
    // Two cars that are not neighbours, with untouched ones around them, so a list that slips by
    // one position no longer matches.
    for (int car : {2, 5}) {
        g.SetCarLockStatus(car, 0);
        // Set live and also stored, because saving takes the colour and wheel lists from the
        // stored text.
        p.SetCarColors(car, g.unlockedColorId[size_t(car)] = "0|4|9");
        // Gives "0|2" for car 2 and "0|5" for car 5, so swapped cars are noticed.
        p.SetCarWheels(car, g.unlockedWheelId[size_t(car)] = "0|" + std::to_string(car));
        // Added to the car's starting value, so the result differs from the default whatever that
        // default is.
        g.speedPercentage[size_t(car)] += 4.5f;
        g.brakePercentage[size_t(car)] += 2.25f;
        g.handlingPercentage[size_t(car)] += 1.5f;
        g.currentSpeedUpgradLevel[size_t(car)] = 3;
        g.currentHandlingUpgradLevel[size_t(car)] = 2;
        g.currentBrakeUpgradLevel[size_t(car)] = 4;
        g.appliedColorId[size_t(car)] = 9;
        g.appliedWheelId[size_t(car)] = car;
        g.freeSpeedUpgrade[size_t(car)] = 1;
        g.rewardedTestDrive[size_t(car)] = 1;
        // Gives 0.25 for car 2 and 0.625 for car 5, both exact in binary and short enough to print
        // in full.
        g.carStanceSliderValue[size_t(car)] = 0.125f * float(car);
        g.appliedLightId[size_t(car)] = 3;
    }
    g.namePlate[2] = "SPEED|DEMON";  // a "|" typed by the player
    // One backslash in the actual text. It is special in JSON, and the snapshot passes through
    // JSON twice.
    g.namePlate[5] = "BACK\\SLASH";
    g.locationLocked[1] = 0;
    g.locationTrialStatus[2] = 1;
    g.gameModeLocked[3] = 0;
    g.gameModeTrialStatus[0] = 1;
    g.longestDistanceInOneWay[1] = 40.5f;
    g.longestDistanceInTwoWay[2] = 12.75f;
    g.maximumDistanceInSingleRaceOneWay[3] = 9.5f;
    g.maximumDistanceInSingleRaceTwoWay[4] = 3.25f;
    g.newHighScoreOneWayForEndless[0] = 15000;
    g.newHighScoreTwoWayForEndless[4] = 22000;
    g.newHighScoreForChallengeMode[42] = 3100;
}

// Wraps a snapshot the way it is received: the inner object is turned into text, and that text
// becomes a string member of the outer object, so its quotes are escaped a second time.
std::string Envelope(const JSONConstants& c) { return LoadUserData{c.ToJson()}.ToJson(); }

}  // namespace

// The first world plays, saves and is destroyed; what crosses to the second is the received text,
// plus the expected field values for the comparison.
TEST(ProgressSnapshot, SavedThenAppliedOnAnEmptyStoreGivesTheSameProgress) {
    std::string received;
    std::vector<std::string> expected;
    {
        World played;
        PlayFor(played);
        played.prefs->SaveGameDataToConstants();
        received = Envelope(played.prefs->constantJSONObject);
        // Must be read inside this scope, before the second world replaces the global state.
        expected = AppliedFields(played);
    }
    World fresh;
    fresh.prefs->LoadGameDataToConstantsAndPlayerPrefs(received);
    const std::vector<std::string> applied = AppliedFields(fresh);
    for (size_t i = 0; i < kApplied.size(); ++i) EXPECT_EQ(applied[i], expected[i]) << kApplied[i].first;
    // Applying a snapshot raises this flag; the malformed texts below must leave it down.
    EXPECT_TRUE(fresh.gm->canUpdateUserCoins);
    // "|" also separates the plates in the snapshot. Split there by mistake, plate 2 would be
    // "SPEED" and plate 3 "DEMON", so the next line checks that plate 3 still has its default.
    EXPECT_EQ(fresh.gm->namePlate[2], "SPEED|DEMON");
    EXPECT_EQ(fresh.gm->namePlate[3], "TOVA NIX");
    EXPECT_EQ(fresh.gm->mostExpensiveCar, kCarCount - 1);
    // What the snapshot does not carry is left alone.
    EXPECT_FALSE(keys::MVE.Exists());
    // Unwraps the envelope in two steps and compares it with what the handler kept, so the decoded
    // snapshot has to be left in constantJSONObject.
    EXPECT_EQ(JSONConstants::FromJson(LoadUserData::FromJson(received)->loadedUserData).value(),
              fresh.prefs->constantJSONObject);
}

// Car 0 has a stored list and the others have none, so the text starts with "0|3" for car 0, then
// "-", then "0" for car 1. Joining kCarCount entries takes kCarCount - 1 dashes, which shows that
// cars without a stored list still hold their place.
TEST(ProgressSnapshot, SavedCarListsTakeTheStoredTextOrZero) {
    World w;
    w.prefs->SetCarColors(0, "0|3");
    w.prefs->SaveGameDataToConstants();
    EXPECT_EQ(w.prefs->constantJSONObject.colorsUnlocked.substr(0, 6), "0|3-0-");
    EXPECT_EQ(std::count(w.prefs->constantJSONObject.colorsUnlocked.begin(),
                         w.prefs->constantJSONObject.colorsUnlocked.end(), '-'), kCarCount - 1);
}

// Two saves are needed: the first puts 4 in the snapshot, the second runs with level 1 and must
// leave that 4 standing.
TEST(ProgressSnapshot, RateUsLevelOneIsNotCarried) {
    World w;
    w.gm->rateUsLevelComplete = 4;
    w.prefs->SaveGameDataToConstants();
    w.gm->rateUsLevelComplete = 1;
    w.prefs->SaveGameDataToConstants();
    EXPECT_EQ(w.prefs->constantJSONObject.rateUsLevel, 4);
}

// A best time of 0 counts as no time, so the stored 55.5 stays. In the lock list slot 3 is 0 and
// slot 4 is 1: the first must not undo an achievement, the second must still unlock one. The list
// of achievements waiting for cash is emptied.
TEST(ProgressSnapshot, ApplyingKeepsWhatTheSnapshotDoesNotSay) {
    World w;
    w.prefs->SetMultiplayerBestTimeCompleted(55.5f);
    w.gm->achievementLockStatusArray[3] = 1;
    w.gm->achievementsForCashList = {3};
    JSONConstants c;
    c.achievementsLockStatus = "0|0|0|0|1";
    c.multiplayerBestTime = 0;
    w.prefs->LoadGameDataToConstantsAndPlayerPrefs(Envelope(c));
    EXPECT_FLOAT_EQ(keys::MultiplayerBestTimeCompleted.GetFloat(), 55.5f);
    EXPECT_EQ(w.gm->achievementLockStatusArray[3], 1);  // never locked again
    EXPECT_EQ(w.gm->achievementLockStatusArray[4], 1);
    EXPECT_TRUE(w.gm->achievementsForCashList.empty());
}

TEST(ProgressSnapshot, EmptyTextOnlyReloadsTheStore) {
    World w;
    // Written straight to the store, so the live field gets 900 only through the reload. The key
    // count is taken afterwards to show that reloading adds no keys.
    keys::userCoins.Store(900);
    const size_t keyCount = w.store.Keys().size();
    w.prefs->LoadGameDataToConstantsAndPlayerPrefs("");
    EXPECT_EQ(w.gm->userCoins, 900);
    EXPECT_EQ(w.store.Keys().size(), keyCount);
}

TEST(ProgressSnapshot, MalformedTextChangesNothing) {
    // In order: broken outer JSON, an outer array, a member that is a number, inner text that is
    // an array, and inner text cut off halfway.
    for (const char* text : {"{not json", "[1,2]", R"({"loadedUserData":5})", R"({"loadedUserData":"[1]"})",
                             R"({"loadedUserData":"{\"userCash\":"})"}) {
        // A new world for each text, so one case cannot hide what another changed.
        World w;
        w.prefs->SetUserCoins(321);
        // Differs from the stored 321, so a snapshot that was reset or partly filled before the
        // error was found would show.
        w.prefs->constantJSONObject.userCash = 11;
        w.prefs->LoadGameDataToConstantsAndPlayerPrefs(text);
        EXPECT_EQ(w.store.Keys(), std::vector<std::string>{"userCoins"}) << text;
        EXPECT_EQ(keys::userCoins.GetInt(), 321) << text;
        EXPECT_EQ(w.prefs->constantJSONObject.userCash, 11) << text;
        EXPECT_FALSE(w.gm->canUpdateUserCoins) << text;
    }
}

// The counts and lists in the snapshot claim more cars, locations and modes than the game has.
// Applying must stop at the game's own tables, and must also cope with lists shorter than their
// count.
TEST(ProgressSnapshot, OverLongSnapshotStopsAtTheGamesOwnTables) {
    World w;
    // Joins n copies of a piece: "0" three times with '|' gives "0|0|0".
    auto repeat = [](const std::string& piece, int n, char sep) {
        std::string out = piece;
        for (int i = 1; i < n; ++i) out += sep + piece;
        return out;
    };
    JSONConstants c;
    c.totalNumberOfCars = 40;
    c.totalNumberOfLocations = 9;
    c.totalNumberOfGameModes = 12;
    c.carsUnlocked = repeat("0", 40, '|');
    // Cars are separated by '-' here because '|' already separates the colours of one car.
    c.colorsUnlocked = repeat("0|1", 40, '-');
    c.namePlate = repeat("X", 40, '|');
    c.carSpeedLevel = "3|x";  // shorter than its count, and a piece that is no number
    c.carStanceValue = repeat("0.5", 40, '|');
    c.carBottomLight = repeat("2", 40, '|');
    c.achievementsLockStatus = repeat("1", 50, '|');
    c.locationLockStatus = repeat("0", 9, '|');
    c.gameModeLocked = repeat("0", 12, '|');
    c.gameModeTrialStatus = "1";
    w.prefs->LoadGameDataToConstantsAndPlayerPrefs(Envelope(c));
    EXPECT_TRUE(keys::CarL.Exists(kCarCount - 1));
    EXPECT_EQ(keys::CarC.GetString(14), "0|1");
    // Most of these keys lie past the end of a table, such as car 15 when the last one is 14.
    // C1SUL and GameModeTrialStatus1 are within range but must be absent as well: the first had
    // the piece "x", the second had no piece.
    for (const char* key : {"C15L", "C39L", "C15CNB", "C15StanceSliderValue", "C15LSL", "C1SUL",
                                   "LocationLockStatus5", "GameModeLockStatus7", "GameModeTrialStatus1"})
        EXPECT_FALSE(Prefs::Get().HasKey(key)) << key;
    EXPECT_EQ(keys::CarSUL.GetInt(0), 3);
    EXPECT_EQ(keys::GameModeTrialStatus.GetInt(0), 1);
    for (int v : w.gm->achievementLockStatusArray) EXPECT_EQ(v, 1);
    EXPECT_EQ(w.gm->namePlate[14], "X");
}
