// Stored key names are a format on the player's disk: each key is written here as its literal
// text, stored before start-up, and must reach its field through the start-up load.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "game/core/controller.h"
#include "game/core/game_manager.h"
#include "game/support/game_harness.h"

using namespace game;

namespace {

// Selects both the store's setter and the comparison for a row, since the store takes integers,
// floats and texts through separate calls.
enum class Kind { Int, Float, Text };

// One key, the field it must reach and the value to carry. number is used for Int and Float rows,
// text for Text rows; the slot a row does not use holds 0 or an empty text and is not read.
struct KeyCase {
    const char* key;
    Kind kind;
    const char* field;
    double number;
    const char* text;
};

// Every scalar key the start-up load copies into a GameManager field of the same meaning.
const KeyCase kScalarKeys[] = {
    {"playerName", Kind::Text, "playerName", 0, "RACER"},
    {"LogoIndex", Kind::Int, "avatarLogo_Index", 3, ""},
    {"Gender", Kind::Int, "genderButtonToggle", 3, ""},
    {"GenderPopup", Kind::Int, "genderPopupGameStart", 1, ""},
    {"UEMA", Kind::Text, "userMailAddress", 0, "racer@example.com"},
    {"QVID", Kind::Int, "qvid", 3, ""},
    {"VU", Kind::Int, "validated", 1, ""},
    {"GU", Kind::Int, "isGuestUser", 1, ""},
    {"URC", Kind::Text, "yourReferalCode", 0, "text of URC"},
    {"URB", Kind::Text, "referAndEarnAwardingBonus", 0, "text of URB"},
    {"userCoins", Kind::Int, "userCoins", 3, ""},
    {"UMS", Kind::Int, "nextLevelScore", 3, ""},
    {"UOAS", Kind::Int, "totalScore", 3, ""},
    {"TNOR", Kind::Int, "totalNumberofRaces", 3, ""},
    {"TNOT", Kind::Int, "totalNumberOfOverTakes", 3, ""},
    {"TDT", Kind::Float, "totalDistanceTravelled", 2.5, ""},
    {"HDTISR", Kind::Float, "highestDistanceTravelledInSingleRace", 2.5, ""},
    {"MST", Kind::Float, "maxSurvivalTimeForPlayerProfile", 2.5, ""},
    {"MCSR", Kind::Int, "userCarMaximumSpeedforPlayerProfile", 3, ""},
    {"NOGL", Kind::Int, "numberOfGameLaunches", 3, ""},
    {"NHSC", Kind::Int, "highScoreCount", 3, ""},
    {"NumberOfChallengeModePlayed", Kind::Int, "numberOfChallengeModePlayed", 3, ""},
    {"TotalNumberOfRacesPlayedInMultiplayerTips", Kind::Int, "numberOfMultiplayerRacesPlayedForGameTips", 3, ""},
    {"MultiplayerBestTimeCompleted", Kind::Float, "multiplayerCompletedRaceBestTime", 2.5, ""},
    {"ULSC", Kind::Int, "userLastSelectedCar", 3, ""},
    {"ULSL", Kind::Int, "userLastSelectedLocation", 3, ""},
    {"ULSGM", Kind::Int, "userLastSelectedGameMode", 3, ""},
    {"ULSCMA", Kind::Int, "autoAcceleration", 3, ""},
    {"controls", Kind::Int, "lastSelectedControl", 2, ""},
    {"MVE", Kind::Int, "mariaVoiceEnabled", 0, ""},
    {"ACXV", Kind::Float, "calibrationAccelerationX", 2.5, ""},
    {"VolumeMuted", Kind::Int, "settingsVolumeMuted", 1, ""},
    {"LANG", Kind::Text, "currentLanguage", 0, "de"},
    {"TilesColor", Kind::Int, "lastSelectedTiles", 3, ""},
    {"GBGC", Kind::Int, "garageBGcolor", 3, ""},
    {"IACUL", Kind::Int, "carUnlockedCount", 3, ""},
    {"TNLU", Kind::Int, "locationUnlockedCount", 3, ""},
    {"MOATCC", Kind::Int, "maxOutCarsCount", 3, ""},
    {"PGMC", Kind::Int, "playedAllGameModesCount", 3, ""},
    {"LCCIC", Kind::Int, "lastCompletedLevelInChallengeMode", 3, ""},
    {"LUCID", Kind::Int, "challengeModeLastUnlockedLevel", 3, ""},
    {"LCCA", Kind::Int, "challengeIncrementAchievementCompleted", 3, ""},
    {"CLC", Kind::Int, "careerBossLevelCompleted", 3, ""},
    {"CMLN", Kind::Int, "chaseModeLevelNumber", 3, ""},
    {"CMSCC", Kind::Int, "chaseModeSuccessfullCount", 3, ""},
    {"ACC", Kind::Int, "achievementsCompletedCount", 3, ""},
    {"BTIS", Kind::Text, "baseTimeInString", 0, "text of BTIS"},
    {"BTFDR", Kind::Float, "baseTimeinSeconds", 2.5, ""},
    {"DRLVD", Kind::Int, "dailyRewardsLastVisitedDay", 3, ""},
    {"PDFDRS", Kind::Int, "previousDayForDailyRewardsSlot", 3, ""},
    {"DRC", Kind::Int, "dailyRewardsClaimed", 1, ""},
    {"DRPCC", Kind::Int, "previousClaimedAmount", 3, ""},
    {"DRAFCCD", Kind::Int, "dailyRewardsClaimedDayFreeCashBonus", 3, ""},
    {"CSTD", Kind::Int, "canStartTrackDistance", 0, ""},
    {"UTDFDR", Kind::Float, "totalDistanceRideForDailyRewardBonus", 2.5, ""},
    {"OBIMC", Kind::Int, "onboardingInstructionMoneyClaimed", 1, ""},
    {"OBGBP", Kind::Int, "onBoardingInstructionForBuyPanel", 1, ""},
    {"OBS", Kind::Int, "onBoardingSkipButton_int", 1, ""},
    {"OBSG", Kind::Int, "onBoardingCompleteButton_int", 1, ""},
    {"OBICILS", Kind::Int, "onBoardingInstructionCompletedInLandingScene", 1, ""},
    {"OBIHSS", Kind::Int, "onBoardingInstructionCarGamePlaySpeed", 1, ""},
    {"OBIOTC", Kind::Int, "onBoardingInstructionOverTakeCombo", 1, ""},
    {"OBIHOS", Kind::Int, "onBoardingInstructionForHorn", 1, ""},
    {"OnboardingForChallengeMode", Kind::Int, "onBoardingForChallengeMode", 1, ""},
    {"OnboardingForDailyRewards", Kind::Int, "onboardingForDailyRewards_int", 1, ""},
    {"OnboardingNewUpdateInformation", Kind::Int, "onboardingNewUpdateInformation", 1, ""},
    {"PPO", Kind::Int, "onboardingForPlayerPRofile", 1, ""},
    {"OnboardingCustomisationControls", Kind::Int, "onboardingCustomiseControl", 1, ""},
    {"CLOI", Kind::Int, "onBoardingControlLayout_int", 1, ""},
    {"ABCFOBI", Kind::Int, "onBoardingAccelerateButton_int", 1, ""},
    {"TAFOBI", Kind::Int, "onboardingTiltAction_int", 1, ""},
    {"BBCOI", Kind::Int, "onBoardingBrakeButton_int", 1, ""},
    {"NOVIG", Kind::Int, "numberOfVisitinGarage", 3, ""},
    {"RUL", Kind::Int, "rateUsLevelComplete", 3, ""},
    {"RateUsFiveStarInteracted", Kind::Int, "rateUsFiveStarInteracted", 1, ""},
    {"GlobalRulesShowed", Kind::Int, "globalroomRaceRulesShowned", 1, ""},
    {"PrivateRulesShowed", Kind::Int, "privateroomRaceRulesShowned", 1, ""},
    {"smVer", Kind::Int, "smVersion", 3, ""},
    {"sm_Url", Kind::Text, "sm_Url", 0, "text of sm_Url"},
    {"smContent", Kind::Text, "smContent", 0, "text of smContent"},
    {"smTitle", Kind::Text, "smTitle", 0, "text of smTitle"},
    {"smExternalBtn_Txt", Kind::Text, "smExternalBtn_Txt", 0, "text of smExternalBtn_Txt"},
    {"RBV", Kind::Int, "rewardsBannerVersion", 3, ""},
    {"maxRAds", Kind::Int, "maxRewardedVideoAds", 3, ""},
    {"maxIAds", Kind::Int, "maxIntersitialAds", 3, ""},
    {"minAdDuration", Kind::Int, "minimumTimeToShowInterstitialAds", 3, ""},
    {"mediation", Kind::Int, "mediation", 3, ""},
    {"SCDTS", Kind::Int, "sendChallengeDataToPHP", 1, ""},
    {"quiz", Kind::Int, "quickQuiz", 3, ""},
    {"offerWall", Kind::Int, "offerWall", 3, ""},
    {"GPGFN", Kind::Int, "playGamesFileOpened", 3, ""},
};

// Brings a field's value to one type so that a single comparison serves all numeric rows. A key
// stored as the integer 1 may land in a bool field, which counts as 1 here.
double Number(const engine::FieldValue& v) {
    // get_if gives null when the variant holds another type, so the chain falls through to the
    // alternative that fits.
    if (auto* i = std::get_if<int64_t>(&v)) return double(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    // Reached by a text field. No row expects this number, so a numeric key that landed in a text
    // field would fail its comparison.
    return -12345;
}

}  // namespace

// One boot serves the whole table, so the rows must not disturb each other: a value that made the
// start-up load alter another row's field would break that row.
TEST(StoredKeyNames, EveryScalarKeyLoadsIntoItsField) {
    GameHarness h;
    for (const KeyCase& c : kScalarKeys) {
        if (c.kind == Kind::Int) h.store.SetInt(c.key, int(c.number));
        // The fractional rows use 2.5, which a float holds exactly, so widening it to double still
        // equals the table's number.
        if (c.kind == Kind::Float) h.store.SetFloat(c.key, float(c.number));
        if (c.kind == Kind::Text) h.store.SetString(c.key, c.text);
    }
    h.Boot();
    h.Frames(1);
    ASSERT_TRUE(GameManager::instance);
    for (const KeyCase& c : kScalarKeys) {
        // Fields are looked up by their name as text, because the table mixes fields of different
        // types. A name that gives no value stops the test at the next line, before the value is
        // read.
        const auto value = GameManager::instance->GetField(c.field);
        ASSERT_TRUE(value.has_value()) << c.field;
        // std::get throws when the field does not hold a text, so a wrong type fails as well as a
        // wrong value.
        if (c.kind == Kind::Text)
            EXPECT_EQ(std::get<std::string>(*value), c.text) << c.key;
        else
            EXPECT_DOUBLE_EQ(Number(*value), c.number) << c.key;
    }
}

// Covers keys that carry an index, either in the middle, as in C7SUL, or at the end, as in
// LocationLockStatus3. Apart from one trial status key the indices are not 0, so a load that
// always filled the first entry would miss the fields checked here.
TEST(StoredKeyNames, IndexedKeysLoadIntoTheirEntries) {
    GameHarness h;
    auto& s = h.store;
    // Car 7, location 3 and modes 0 to 4, each key written out in full.
    s.SetInt("C7L", 0);
    // Colour 5, wheel 4 and light 3 differ, so a mix-up of the three similar keys would show.
    s.SetInt("C7LSP", 5);
    s.SetInt("C7LSW", 4);
    s.SetInt("C7LSL", 3);
    // The ids are kept as one text per car; this list and the next contain the ids selected above,
    // 5 for the colour and 4 for the wheel.
    s.SetString("C7C", "0|5");
    s.SetString("C7W", "0|4");
    // Three different values, each with a half, so both a swapped key and a load through an
    // integer would show.
    s.SetFloat("C7SP", 70.5f);
    s.SetFloat("C7HP", 60.5f);
    s.SetFloat("C7BP", 61.5f);
    // Again three different numbers, and none of them is 1, the level a new game gives car 7.
    s.SetInt("C7SUL", 3);
    s.SetInt("C7HUL", 2);
    s.SetInt("C7BUL", 4);
    // A new game has 0 for car 7 in the free-upgrade and test-drive lists, so a 1 can only come
    // from the store.
    s.SetInt("C7SFU", 1);
    s.SetInt("C7HFU", 1);
    s.SetInt("C7BFU", 1);
    s.SetInt("C7TD", 1);
    s.SetString("C7CNB", "PLATE 7");
    s.SetFloat("C7StanceSliderValue", 0.25f);
    s.SetInt("ULCC7", 9);
    // A new game starts location 3 and mode 2 with a lock status of 1, so 0 is the value that
    // proves the key was read.
    s.SetInt("LocationLockStatus3", 0);
    s.SetInt("LocationTrialStatus3", 1);
    // One-way and two-way keys differ by a single letter, O against T, so each pair gets unequal
    // values: 1500 and 1600 here, then 12.5 and 13.5, and 4.5 and 5.5.
    s.SetInt("LIOWHS3", 1500);
    s.SetInt("LITWHS3", 1600);
    s.SetFloat("UTDIOW3", 12.5f);
    s.SetFloat("UTDITW3", 13.5f);
    s.SetFloat("UTMDIOW3", 4.5f);
    s.SetFloat("UTMDITW3", 5.5f);
    s.SetInt("GameModeLockStatus2", 0);
    s.SetInt("GameModeTrialStatus0", 1);
    s.SetInt("GameModeTrialStatus1", 1);
    s.SetInt("AGMPA4", 0);
    s.SetInt("LSWOT3", 1);
    // This key and the next are loaded into CONTROLLER and not into GameManager. UTS is also the
    // key under which a received expScore is stored.
    s.SetInt("UCXPL", 4);
    s.SetInt("UTS", 812);
    // This and the next key are stored as integers but checked below as yes or no.
    s.SetInt("HUSP", 1);
    s.SetInt("UHPDG", 1);
    s.SetString("PUFP", R"({"userScore":10,"location":1,"gameMode":1})");  // a run that can be resumed
    h.Boot();
    h.Frames(1);
    ASSERT_TRUE(GameManager::instance);
    const GameManager& g = *GameManager::instance;
    EXPECT_EQ(g.carLocked[7], 0);
    EXPECT_EQ(g.appliedColorId[7], 5);
    EXPECT_EQ(g.appliedWheelId[7], 4);
    EXPECT_EQ(g.appliedLightId[7], 3);
    EXPECT_EQ(g.unlockedColorId[7], "0|5");
    EXPECT_EQ(g.unlockedWheelId[7], "0|4");
    EXPECT_FLOAT_EQ(g.speedPercentage[7], 70.5f);
    EXPECT_FLOAT_EQ(g.handlingPercentage[7], 60.5f);
    EXPECT_FLOAT_EQ(g.brakePercentage[7], 61.5f);
    EXPECT_EQ(g.currentSpeedUpgradLevel[7], 3);
    EXPECT_EQ(g.currentHandlingUpgradLevel[7], 2);
    EXPECT_EQ(g.currentBrakeUpgradLevel[7], 4);
    EXPECT_EQ(g.freeSpeedUpgrade[7], 1);
    EXPECT_EQ(g.freeHandlingUpgrade[7], 1);
    EXPECT_EQ(g.freeBrakeUpgrade[7], 1);
    EXPECT_EQ(g.rewardedTestDrive[7], 1);
    EXPECT_EQ(g.namePlate[7], "PLATE 7");
    EXPECT_FLOAT_EQ(g.carStanceSliderValue[7], 0.25f);
    EXPECT_EQ(g.carUnlockedItemsCount[7], 9);
    EXPECT_EQ(g.locationLocked[3], 0);
    EXPECT_EQ(g.locationTrialStatus[3], 1);
    EXPECT_EQ(g.newHighScoreOneWayForEndless[3], 1500);
    EXPECT_EQ(g.newHighScoreTwoWayForEndless[3], 1600);
    EXPECT_FLOAT_EQ(g.longestDistanceInOneWay[3], 12.5f);
    EXPECT_FLOAT_EQ(g.longestDistanceInTwoWay[3], 13.5f);
    EXPECT_FLOAT_EQ(g.maximumDistanceInSingleRaceOneWay[3], 4.5f);
    EXPECT_FLOAT_EQ(g.maximumDistanceInSingleRaceTwoWay[3], 5.5f);
    EXPECT_EQ(g.gameModeLocked[2], 0);
    EXPECT_EQ(g.gameModeTrialStatus[0], 1);
    EXPECT_EQ(g.gameModeTrialStatus[1], 1);
    EXPECT_EQ(g.isAllGameModesPlayedInArray[4], 0);
    EXPECT_EQ(g.lastSelectedWay[3], 1);
    EXPECT_EQ(CONTROLLER::Get().userCurrentXpLevelProgress, 4);
    EXPECT_EQ(CONTROLLER::Get().userCurrentScore, 812);
    EXPECT_TRUE(g.playerHasUnSyncedGameProgress);
    EXPECT_TRUE(g.userHadPreviousDiscontinuedGame);
    // The saved run comes back as exactly the text that was stored, so its JSON must not be
    // reformatted on the way.
    EXPECT_EQ(g.playerUnFinishedProgressString, R"({"userScore":10,"location":1,"gameMode":1})");
}
