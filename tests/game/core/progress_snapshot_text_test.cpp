// The progress snapshot's JSON text: member names, their order and their kinds are a wire
// format, so they are checked against the literal text and not through a round trip.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/json_constants.h"
#include "game/core/player_prefs_handler.h"
#include "game/support/game_harness.h"

using namespace game;

namespace {

// `n` copies of `piece` joined by `sep`.
std::string Repeat(const std::string& piece, int n, const char* sep = "|") {
    // The separator goes in front of each piece except the first, so Repeat("0", 3) gives "0|0|0"
    // with nothing trailing, and an n of 0 gives an empty text.
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? sep : "") + piece;
    return out;
}

// Only adds the surrounding quotes and escapes nothing. A text that holds quotes itself must be
// escaped by the caller first, as the envelope tests below do.
std::string Quoted(const std::string& s) { return '"' + s + '"'; }

// One JSON object from members written in the given order.
std::string Object(const std::vector<std::pair<std::string, std::string>>& members) {
    // The opening brace is already in the text, so a size above 1 means a member has been written
    // and a comma is due. Values go in exactly as given: a caller passes 15 for a bare number and
    // wraps a text in Quoted.
    std::string out = "{";
    for (const auto& [name, value] : members) out += (out.size() > 1 ? "," : "") + Quoted(name) + ":" + value;
    return out + "}";
}

// Every member in its order, each with a value of its own kind that no other member shares.
std::vector<std::pair<std::string, std::string>> DistinctMembers() {
    const char* const kTextMembers[] = {
        "carsUnlocked", "wheelsUnlocked", "colorsUnlocked", "carSpeedLevel", "carHandlingLevel", "carBrakeLevel",
        "namePlate", "speedPercentage", "handlingPercentage", "brakePercentage", "locationLockStatus",
        "locationTrialStatus", "gameModeTrialStatus", "carSpeedFreeUpgrade", "carHandlingFreeUpgrade",
        "carBrakeFreeUpgrade", "carTestDrive", "lastSelectedCarIndex", "achievementsUnlocked", "gameModeLocked",
        "userCurrentXpLevelProgress", "expScore", "lastCompletedLevelInChallengeMode",
        "challengeModeLastUnlockedLevel", "careerStatusLocked", "chaseModeLevelNumber", "noRaces", "totalKMRidden",
        "noOvertakes", "maxSpeed", "maxSurvivalTime", "maxKMInSingleRace", "mostExpensiveCar", "userTotalScore",
        "nextLevelScore", "GPGFN", "lastSelectedColor", "lastSelectedWheel", "longestDistanceInOneWay",
        "longestDistanceInTwoWay", "maximumDistanceInSingleRaceOneWay", "maximumDistanceInSingleRaceTwoWay",
        "newHighScoreOneWayForEndless", "newHighScoreTwoWayForEndless", "newHighScoreForChallengeMode",
        "numberOfGameLaunches", "bundleCode", "userClaimedCashForAchievements", "achievementsLockStatus",
        "carStanceValue", "carBottomLight", "careerRaceModeLevelStatus"};
    std::vector<std::pair<std::string, std::string>> m = {
        {"userCash", "48250"}, {"totalNumberOfCars", "15"}, {"totalNumberOfLocations", "5"},
        {"totalNumberOfGameModes", "7"}};
    // Numbers the texts by position, so carsUnlocked gets "t1", wheelsUnlocked "t2" and
    // careerRaceModeLevelStatus "t52". Two swapped text members then change the output, and the
    // number in a failure message points at the member.
    int n = 0;
    for (const char* name : kTextMembers) m.emplace_back(name, Quoted("t" + std::to_string(++n)));
    // 97.25 has an exact binary form, so it can be read into a floating-point field and printed
    // again without picking up extra digits.
    m.emplace_back("multiplayerBestTime", "97.25");
    m.emplace_back("onboardingInstructionMoneyClaimed", "1");
    m.emplace_back("rateUsLevel", "7");
    return m;
}

}  // namespace

// Parses the text into a record, writes that record again and compares the two texts whole. A
// member read under another name loses its value, and one written under another name or in another
// place changes the text, so no field needs to be inspected directly.
TEST(ProgressSnapshotText, EveryMemberIsReadByItsNameAndWrittenBackInItsOrder) {
    const std::string text = Object(DistinctMembers());
    const auto record = JSONConstants::FromJson(text);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->ToJson(), text);
}

TEST(ProgressSnapshotText, AnEmptyRecordWritesZerosAndEmptyTexts) {
    auto members = DistinctMembers();
    // The first character tells the kind: a value that begins with a quote becomes an empty text,
    // anything else a bare 0. The 97.25 becomes 0 too, so a zero time has to be written without a
    // decimal point.
    for (auto& [name, value] : members) value = value[0] == '"' ? "\"\"" : "0";
    EXPECT_EQ(JSONConstants().ToJson(), Object(members));
}

TEST(ProgressSnapshotText, AFreshGameSavesItsDefaults) {
    GameHarness h;
    h.Boot();
    h.Frames(1);
    ASSERT_TRUE(PlayerPrefsHandler::instance);
    PlayerPrefsHandler::instance->SaveGameDataToConstants();
    const std::string zeros15 = Repeat("0", 15);
    // One entry per car: twelve cars at level 1, then cars 12 to 14 at level 5. The same three
    // cars carry a 1 in the free-upgrade list below.
    const std::string levels = Repeat("1", 12) + "|5|5|5";
    const std::string free = Repeat("0", 12) + "|1|1|1";
    // Most lists join their entries with '|'. The wheel and colour lists use '-' between cars,
    // because a single car's entry can itself be a '|' list of ids, such as "0|5". The two career
    // lists have one leading 1 followed by 2s, giving 100 and 50 entries.
    const std::string expected = Object({
        {"userCash", "0"},
        {"totalNumberOfCars", "15"},
        {"totalNumberOfLocations", "5"},
        {"totalNumberOfGameModes", "7"},
        {"carsUnlocked", Quoted("0|" + Repeat("1", 14))},
        {"wheelsUnlocked", Quoted(Repeat("0", 15, "-"))},
        {"colorsUnlocked", Quoted(Repeat("0", 15, "-"))},
        {"carSpeedLevel", Quoted(levels)},
        {"carHandlingLevel", Quoted(levels)},
        {"carBrakeLevel", Quoted(levels)},
        {"namePlate", Quoted(Repeat("TOVA NIX", 15))},
        {"speedPercentage", Quoted("41|45|48|52|57|60|64|67|70|74|78|85|98|64|53")},
        {"handlingPercentage", Quoted("30|33|38|42|52|49|54|52|65|68|74|78|94|94|84")},
        {"brakePercentage", Quoted("33|30|42|52|54|52|59|56|68|64|66|70|86|86|80")},
        {"locationLockStatus", Quoted("0|1|1|1|1")},
        {"locationTrialStatus", Quoted("1|0|0|0|0")},
        {"gameModeTrialStatus", Quoted("0|0")},
        {"carSpeedFreeUpgrade", Quoted(free)},
        {"carHandlingFreeUpgrade", Quoted(free)},
        {"carBrakeFreeUpgrade", Quoted(free)},
        {"carTestDrive", Quoted("1|1|1|1|0|0|0|0|0|0|0|0|1|1|1")},
        {"lastSelectedCarIndex", Quoted("0")},
        {"achievementsUnlocked", Quoted(Repeat("0", 33))},
        {"gameModeLocked", Quoted("0|0|1|1|0|0|0")},
        {"userCurrentXpLevelProgress", Quoted("1")},
        {"expScore", Quoted("0")},
        {"lastCompletedLevelInChallengeMode", Quoted("0")},
        {"challengeModeLastUnlockedLevel", Quoted("0")},
        {"careerStatusLocked", Quoted("1|" + Repeat("2", 99))},
        {"chaseModeLevelNumber", Quoted("1")},
        {"noRaces", Quoted("0")},
        {"totalKMRidden", Quoted("0")},
        {"noOvertakes", Quoted("0")},
        {"maxSpeed", Quoted("0")},
        {"maxSurvivalTime", Quoted("0")},
        {"maxKMInSingleRace", Quoted("0")},
        {"mostExpensiveCar", Quoted("0")},
        {"userTotalScore", Quoted("0")},
        {"nextLevelScore", Quoted("10000")},
        {"GPGFN", Quoted("0")},
        {"lastSelectedColor", Quoted(zeros15)},
        {"lastSelectedWheel", Quoted(zeros15)},
        {"longestDistanceInOneWay", Quoted(Repeat("0", 5))},
        {"longestDistanceInTwoWay", Quoted(Repeat("0", 5))},
        {"maximumDistanceInSingleRaceOneWay", Quoted(Repeat("0", 5))},
        {"maximumDistanceInSingleRaceTwoWay", Quoted(Repeat("0", 5))},
        {"newHighScoreOneWayForEndless", Quoted(Repeat("0", 5))},
        {"newHighScoreTwoWayForEndless", Quoted(Repeat("0", 5))},
        {"newHighScoreForChallengeMode", Quoted(Repeat("0", 100))},
        {"numberOfGameLaunches", Quoted("0")},
        {"bundleCode", Quoted("161")},
        {"userClaimedCashForAchievements", Quoted(Repeat("0", 33))},
        {"achievementsLockStatus", Quoted(Repeat("0", 33))},
        {"carStanceValue", Quoted(zeros15)},
        {"carBottomLight", Quoted(zeros15)},  // the start-up load gives every car light 0
        {"careerRaceModeLevelStatus", Quoted("1|" + Repeat("2", 49))},
        {"multiplayerBestTime", "0"},
        {"onboardingInstructionMoneyClaimed", "0"},
        {"rateUsLevel", "0"},
    });
    EXPECT_EQ(PlayerPrefsHandler::instance->constantJSONObject.ToJson(), expected);
}

TEST(ProgressSnapshotText, AReceivedEnvelopeIsAppliedByTheMemberNames) {
    GameHarness h;
    h.Boot();
    h.Frames(1);
    ASSERT_TRUE(PlayerPrefsHandler::instance);
    // nextLevelScore stands before totalKMRidden here, the reverse of the snapshot's own order, so
    // the values can only arrive by name. Most members are left out, and the load has to accept
    // such a partial object.
    const std::string inner = Object({{"userCash", "777"},
                                      {"totalNumberOfCars", "15"},
                                      {"lastSelectedCarIndex", Quoted("4")},
                                      {"expScore", Quoted("321")},
                                      {"nextLevelScore", Quoted("50000")},
                                      {"totalKMRidden", Quoted("12.5")},
                                      {"onboardingInstructionMoneyClaimed", "1"},
                                      {"rateUsLevel", "7"}});
    // The envelope holds the snapshot as a JSON string inside a JSON object, so each inner quote
    // needs a backslash: {"userCash":777 becomes {\"userCash\":777. Escaping quotes is enough here
    // because the inner text has no backslashes or control characters.
    PlayerPrefsHandler::instance->LoadGameDataToConstantsAndPlayerPrefs(Object({{"loadedUserData", Quoted([&] {
        std::string escaped;
        for (char c : inner) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
        return escaped;
    }())}}));
    // Member names and store keys are separate vocabularies: userCash ends up under userCoins,
    // expScore under UTS and nextLevelScore under UMS. Members that travel as quoted text, such as
    // "4", are stored as numbers.
    EXPECT_EQ(h.store.GetInt("userCoins"), 777);
    EXPECT_EQ(h.store.GetInt("ULSC"), 4);
    EXPECT_EQ(h.store.GetInt("UTS"), 321);
    EXPECT_EQ(h.store.GetInt("UMS"), 50000);
    EXPECT_FLOAT_EQ(h.store.GetFloat("TDT"), 12.5f);
    EXPECT_EQ(h.store.GetInt("OBIMC"), 1);
    EXPECT_EQ(h.store.GetInt("RUL"), 7);
}

// A received index outside its table is not stored: the key keeps what it had, and the garage
// that opens next reads only levels its price table has.
TEST(ProgressSnapshotText, ReceivedIndicesOutsideTheirTablesAreNotStored) {
    GameHarness h;
    // Stored before the start-up so that car 1 already has a level of its own; the refused entry
    // for that car must leave this 2 in place.
    h.store.SetInt("C1SUL", 2);
    h.Boot();
    h.Frames(1);
    ASSERT_TRUE(PlayerPrefsHandler::instance);
    // Values sit on both sides of the limits: level 5 is accepted and 6 refused, colour 11
    // accepted and 12 refused, and car 15 is one past the last of 15 cars. The two integer
    // extremes catch a range check that does arithmetic on the value before comparing it. Five
    // levels for 15 cars also show that a short list is applied entry by entry.
    const std::string inner = Object({{"totalNumberOfCars", "15"},
                                      {"lastSelectedCarIndex", Quoted("15")},
                                      {"carSpeedLevel", Quoted("-1|2147483647|5|6|-2147483648")},
                                      {"lastSelectedColor", Quoted("12|11")},
                                      {"challengeModeLastUnlockedLevel", Quoted("100")}});
    std::string escaped;
    for (char c : inner) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
    PlayerPrefsHandler::instance->LoadGameDataToConstantsAndPlayerPrefs(Object({{"loadedUserData", Quoted(escaped)}}));
    // HasKey tells an absent key from one that holds 0. The check also relies on start-up itself
    // not writing this key.
    EXPECT_FALSE(h.store.HasKey("ULSC"));
    EXPECT_FALSE(h.store.HasKey("C0SUL"));
    EXPECT_EQ(h.store.GetInt("C1SUL"), 2);
    EXPECT_EQ(h.store.GetInt("C2SUL"), 5);
    EXPECT_FALSE(h.store.HasKey("C3SUL"));
    EXPECT_FALSE(h.store.HasKey("C4SUL"));
    EXPECT_FALSE(h.store.HasKey("C0LSP"));
    EXPECT_EQ(h.store.GetInt("C1LSP"), 11);
    EXPECT_FALSE(h.store.HasKey("LUCID"));
    const GameManager& gm = *GameManager::instance;
    // The accepted level has reached the running game as well, and the refused one has not: car 1
    // keeps the 2 loaded at start-up, car 2 takes the received 5.
    EXPECT_EQ(gm.currentSpeedUpgradLevel[1], 2);
    EXPECT_EQ(gm.currentSpeedUpgradLevel[2], 5);
    EXPECT_EQ(gm.userLastSelectedCar, 0);
}
