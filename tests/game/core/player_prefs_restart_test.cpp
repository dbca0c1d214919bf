// What is stored in one run is back in the global state after a restart on the same file.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <variant>

#include "engine/input/input.h"
#include "engine/prefs/temp_dir.h"
#include "game/core/pref_keys.h"
#include "game/core/prefs_process.h"

using game::CONTROLLER;
using game::GameManager;
using game::PlayerPrefsHandler;

namespace {

using Value = std::variant<int, float, std::string>;

// One row of the table: a call that stores a value, a way to read the field where that value must
// turn up, and the value itself. The restart test runs write and read on two different
// PrefsProcess objects, so a row must keep nothing between the two halves; whatever read sees has
// to have come through the file.
struct Case {
    // Printed when the row fails, so it must point at one row. SET_AT adds the index for that
    // reason, as in "SetCarLockStatus(5)".
    const char* name;
    // Gets the handler and no GameManager, so a row cannot make its check pass by setting the live
    // field itself.
    std::function<void(PlayerPrefsHandler&)> write;
    // Receives both holders of global state because the experience level and score live in
    // CONTROLLER while the other rows read GameManager. Each row uses one and leaves the other
    // parameter unnamed.
    std::function<Value(const GameManager&, const CONTROLLER&)> read;
    // Variants are equal when they hold the same alternative and the same value, so the type
    // counts: Value(1) does not equal Value(1.0f). The literal in a row must therefore match its
    // field's type, as in 32400.0f for a float or std::string("en") for text.
    Value expected;
};

// Builds a row for a setter with one argument whose value is read back from GameManager.
// SET(SetUserCoins, userCoins, 123456) gives the name "SetUserCoins", calls
// p.SetUserCoins(123456), reads Value(g.userCoins) and expects Value(123456). The value is pasted
// as text into both the call and the expectation, so the lambdas need no captures and the two
// cannot drift apart.
#define SET(setter, field, value) \
    Case{#setter, [](PlayerPrefsHandler& p) { p.setter(value); }, \
         [](const GameManager& g, const CONTROLLER&) { return Value(g.field); }, Value(value)}
// Same shape as SET, but the field is looked up in CONTROLLER. With SET such a row would not
// compile unless GameManager had a member of the same name.
#define SET_XP(setter, field, value) \
    Case{#setter, [](PlayerPrefsHandler& p) { p.setter(value); }, \
         [](const GameManager&, const CONTROLLER& x) { return Value(x.field); }, Value(value)}
// For setters that take an index first. The index given to the setter and the slot read back are
// separate parameters because they can differ: SetGameModeTrialStatus is called with mode 3 and
// read from slot 1. The value comes before the field here, unlike in SET. SetCarNameBoard takes
// its index last, so it cannot use this macro and is written out by hand.
#define SET_AT(setter, index, value, field, slot) \
    Case{#setter "(" #index ")", [](PlayerPrefsHandler& p) { p.setter(index, value); }, \
         [](const GameManager& g, const CONTROLLER&) { return Value(g.field[slot]); }, Value(value)}

// Every storing operation with a value that differs from its field's default.
const std::vector<Case>& HandlerCases() {
    // Built on the first call and shared by both tests. All rows are written to one store before
    // any is read, so two rows must not store different values under the same key, or the earlier
    // one fails. Rows that expect 0, such as SetGarageColor, belong to fields whose default is not
    // 0. Indexed rows mostly use a slot other than 0, so a setter that ignored its index would
    // show up.
    static const std::vector<Case> cases = {
        SET(SetLogoIndex, avatarLogo_Index, 4),
        SET(SetGender, genderButtonToggle, 1),
        SET(SetGenderPopupShown, genderPopupGameStart, 1),
        SET(SetPlayerIsGuestUser, isGuestUser, 1),
        SET(SetUserCoins, userCoins, 123456),
        SET_XP(SetUserCurrentExperienceLevel, userCurrentXpLevelProgress, 7),
        SET_XP(SetUserTotalScore, userCurrentScore, 4321),
        SET(SetUserMaximumScore, nextLevelScore, 25000),
        SET(SetUserOverallScore, totalScore, 987654),
        SET(SetTotalNumberOfRaces, totalNumberofRaces, 42),
        SET(SetTotalNumberofOverTakes, totalNumberOfOverTakes, 314),
        SET(SetTotalDistanceTravelled, totalDistanceTravelled, 123.25f),
        SET(SetHighestDistanceTravelledInSingleRace, highestDistanceTravelledInSingleRace, 7.5f),
        SET(SetMaximumSurvivalTime, maxSurvivalTimeForPlayerProfile, 88.125f),
        SET(SetMaximumCarSpeedReached, userCarMaximumSpeedforPlayerProfile, 231),
        SET(SetNumberofGameLaunched, numberOfGameLaunches, 12),
        SET(SetNewHighScoreCount, highScoreCount, 3),
        SET(SetNumberofChallengeModePlayed, numberOfChallengeModePlayed, 9),
        SET(SetTotalNumberOfRacesInMultiplayerForGameTips, numberOfMultiplayerRacesPlayedForGameTips, 17),
        SET(SetMultiplayerBestTimeCompleted, multiplayerCompletedRaceBestTime, 61.5f),
        SET(SetLastSelectedCarIndex, userLastSelectedCar, 9),
        SET(SetLastSelectedLocation, userLastSelectedLocation, 3),
        SET(SetLastSelectedGameMode, userLastSelectedGameMode, 5),
        SET(SetUserLastSelectedControl, autoAcceleration, 1),
        SET(SetLastSelectedControl, lastSelectedControl, 2),
        SET(SetMariaVoiceEnable, mariaVoiceEnabled, 0),
        SET(SetSettingsVolumeMute, settingsVolumeMuted, 1),
        SET(SetUserLanguage, currentLanguage, std::string("en")),
        SET(SetTilesColorForMultiplayer, lastSelectedTiles, 2),
        SET(SetGarageColor, garageBGcolor, 0),
        SET(SetIsAllCarUnlocked, carUnlockedCount, 4),
        SET(SetTotaNumberOfLocationUnlocked, locationUnlockedCount, 2),
        SET(SetIsMaxOutAnyThreeCarsCount, maxOutCarsCount, 3),
        SET(SetIsPlayedGameModesCount, playedAllGameModesCount, 6),
        SET(SetLastCompletedChallengeInChallengeMode, lastCompletedLevelInChallengeMode, 27),
        SET(SetChallengeIDstatus, challengeModeLastUnlockedLevel, 28),
        SET(SetChaseModeLevelNumber, chaseModeLevelNumber, 8),
        SET(SetIsChaseModeSuccessfullChaseCount, chaseModeSuccessfullCount, 5),
        SET(SetAchievementCompletedCount, achievementsCompletedCount, 11),
        SET(SetBaseTimeInString, baseTimeInString, std::string("26:06:01:09:00:00")),
        SET(SetBaseTimeForDailyRewards, baseTimeinSeconds, 32400.0f),
        SET(SetDailyRewardsLastVisitedDay, dailyRewardsLastVisitedDay, 152),
        SET(SetPreviousDayForDailyRewardSlot, previousDayForDailyRewardsSlot, 151),
        SET(SetDailyRewardsClaimed, dailyRewardsClaimed, 1),
        SET(SetDailyRewardsPreviousCollectedCash, previousClaimedAmount, 2500),
        SET(SetDailyRewardsAdvertisementFreeCashClaimedDay, dailyRewardsClaimedDayFreeCashBonus, 150),
        SET(SetDailyRewardsCanStartTrackDistance, canStartTrackDistance, 0),
        SET(SetUserTravelledDistanceForDailyRewardBonus, totalDistanceRideForDailyRewardBonus, 3.75f),
        SET(SetOnboardingMoneyClaimed, onboardingInstructionMoneyClaimed, 1),
        SET(SetOnboardingInstructionForBuyPanel, onBoardingInstructionForBuyPanel, 1),
        SET(SetOnboardingSkipped, onBoardingSkipButton_int, 1),
        SET(SetOnboardingSkippedIngarage, onBoardingCompleteButton_int, 1),
        SET(SetOnboardingLandingSceneInstructionCompleted, onBoardingInstructionCompletedInLandingScene, 1),
        SET(SetOnboardingInstructionHighSpeedStatus, onBoardingInstructionCarGamePlaySpeed, 1),
        SET(SetOnboardingInstructionOverTakeCombo, onBoardingInstructionOverTakeCombo, 1),
        SET(SetOnBoardingInstructionForHorn, onBoardingInstructionForHorn, 1),
        SET(SetOnboardingForChallengeMode, onBoardingForChallengeMode, 1),
        SET(SetDailyRewardsOnboardingInstruction, onboardingForDailyRewards_int, 1),
        SET(SetOnboardingNewUpdateInformation, onboardingNewUpdateInformation, 1),
        SET(SetPlayerProfileOnboarding, onboardingForPlayerPRofile, 1),
        SET(OnboardingForCustomisationControls, onboardingCustomiseControl, 1),
        SET(SetControlLayoutOnboardingInstruction, onBoardingControlLayout_int, 1),
        SET(SetAccelerationButtonControlForOnboardingInstruction, onBoardingAccelerateButton_int, 1),
        SET(SetTiltAccelerationOnboardingInstruction, onboardingTiltAction_int, 1),
        SET(SetBrakeOnboardingInstruction, onBoardingBrakeButton_int, 1),
        SET(GetNumberOfGarageVisit, numberOfVisitinGarage, 14),
        SET(SetRateUsLevel, rateUsLevelComplete, 7),
        SET(SetRateUsButtonInteracted, rateUsFiveStarInteracted, 1),
        SET(SetMultiplayerGlobalRules, globalroomRaceRulesShowned, 1),
        SET(SetMultiplayerPrivateRules, privateroomRaceRulesShowned, 1),
        Case{"SetAccelerationCalibrationX",
             [](PlayerPrefsHandler& p) {
                 // This setter takes no argument, so its value has to arrive through the input
                 // system. The row injects an x of -0.25, begins an input frame, then calls the
                 // setter; the expected value is that same x. The number is exact in binary, so
                 // comparing with equality holds.
                 engine::Input::Get().InjectAcceleration({-0.25f, 0, 0});
                 engine::Input::Get().BeginFrame(0);
                 p.SetAccelerationCalibrationX();
             },
             [](const GameManager& g, const CONTROLLER&) { return Value(g.calibrationAccelerationX); }, Value(-0.25f)},
        // per car
        SET_AT(SetCarLockStatus, 5, 0, carLocked, 5),
        SET_AT(SetLastSelectedCarPaint, 6, 7, appliedColorId, 6),
        SET_AT(SetLastSelectedCarWheel, 7, 13, appliedWheelId, 7),
        SET_AT(SetLastSelectedCarLight, 8, 5, appliedLightId, 8),
        SET_AT(SetCarColors, 9, std::string("0|3|5"), unlockedColorId, 9),
        SET_AT(SetCarWheels, 10, std::string("0|2"), unlockedWheelId, 10),
        SET_AT(SetCarSpeedPercentage, 3, 55.5f, speedPercentage, 3),
        SET_AT(SetCarHandlingPercentage, 4, 60.25f, handlingPercentage, 4),
        SET_AT(SetCarBrakePercentage, 5, 58.75f, brakePercentage, 5),
        SET_AT(SetCarSpeedUpgradeLevel, 6, 4, currentSpeedUpgradLevel, 6),
        SET_AT(SetCarSpeedHandlingUpgradeLevel, 7, 3, currentHandlingUpgradLevel, 7),
        SET_AT(SetCarSpeedBrakeUpgradeLevel, 8, 2, currentBrakeUpgradLevel, 8),
        SET_AT(SetCarSpeedFreeUpgradeLevel, 9, 1, freeSpeedUpgrade, 9),
        SET_AT(SetCarHandlingFreeUpgradeLevel, 10, 1, freeHandlingUpgrade, 10),
        SET_AT(SetCarBrakeFreeUpgradeLevel, 11, 1, freeBrakeUpgrade, 11),
        SET_AT(SetLastSelectedCarStanceSliderValue, 4, 0.35f, carStanceSliderValue, 4),
        SET_AT(SetUnlockedCarCount, 3, 9, carUnlockedItemsCount, 3),
        Case{"SetCarTestDrive", [](PlayerPrefsHandler& p) { p.SetCarTestDrive(5); },
             [](const GameManager& g, const CONTROLLER&) { return Value(g.rewardedTestDrive[5]); }, Value(1)},
        Case{"SetCarNameBoard", [](PlayerPrefsHandler& p) { p.SetCarNameBoard("RIVAL 2", 2); },
             [](const GameManager& g, const CONTROLLER&) { return Value(g.namePlate[2]); }, Value(std::string("RIVAL 2"))},
        // per location
        SET_AT(SetLocationLockStatus, 2, 0, locationLocked, 2),
        SET_AT(SetLocationTrialStatus, 3, 1, locationTrialStatus, 3),
        SET_AT(SetLocationOneWayHighestScore, 1, 5000, newHighScoreOneWayForEndless, 1),
        SET_AT(SetLocationTwoWayHighestScore, 4, 7000, newHighScoreTwoWayForEndless, 4),
        SET_AT(SetLongestDistanceTravelledInOneWay, 2, 12.5f, longestDistanceInOneWay, 2),
        SET_AT(SetLongestDistanceTravelledInTwoWay, 3, 8.25f, longestDistanceInTwoWay, 3),
        SET_AT(SetMaximumDistanceTravelledInOneWay, 4, 3.5f, maximumDistanceInSingleRaceOneWay, 4),
        SET_AT(SetMaximumDistanceTravelledInTwoWay, 0, 2.75f, maximumDistanceInSingleRaceTwoWay, 0),
        // per game mode; TimeTrial's trial flag is the second entry
        SET_AT(SetGamemodeLockStattus, 3, 0, gameModeLocked, 3),
        SET_AT(SetGameModeTrialStatus, 3, 1, gameModeTrialStatus, 1),
        SET_AT(SetisAllGameModePlayedforArray, 4, 0, isAllGameModesPlayedInArray, 4),
        SET_AT(SetLastSelectedWay, 2, 1, lastSelectedWay, 2),
        // control layout: each stored value in its own slot
        Case{"SetBoosterTilt_Auto", [](PlayerPrefsHandler& p) { p.SetBoosterTilt_Auto_X(100); p.SetBoosterTilt_Auto_Y(200); },
             [](const GameManager& g, const CONTROLLER&) { return Value(g.customiseControls_Auto_Tilt[3].y); }, Value(200.0f)},
        Case{"SetEmojiTilt_Auto", [](PlayerPrefsHandler& p) { p.SetEmojiTilt_Auto_X(300); p.SetEmojiTilt_Auto_Y(400); },
             [](const GameManager& g, const CONTROLLER&) { return Value(g.customiseControls_Auto_Tilt[4].x); }, Value(300.0f)},
        Case{"SetHornOpacity_Custom_Auto_Steering", [](PlayerPrefsHandler& p) { p.SetHornOpacity_Custom_Auto_Steering(0.3f); },
             [](const GameManager& g, const CONTROLLER&) { return Value(g.controlsOpacityLevel_Auto_Steering[1]); }, Value(0.3f)},
        Case{"SetCameraOpacity_Custom_Auto_Steering", [](PlayerPrefsHandler& p) { p.SetCameraOpacity_Custom_Auto_Steering(0.9f); },
             [](const GameManager& g, const CONTROLLER&) { return Value(g.controlsOpacityLevel_Auto_Steering[2]); }, Value(0.9f)},
        Case{"SetRightButtonOpacity_Custom_Manual_Button", [](PlayerPrefsHandler& p) { p.SetRightButtonOpacity_Custom_Manual_Button(0.45f); },
             [](const GameManager& g, const CONTROLLER&) { return Value(g.controlsOpacityLevel_Manual_Button[5]); }, Value(0.45f)},
    };
    // A reference is enough, as the static table lives until the program ends.
    return cases;
}

#undef SET
#undef SET_XP
#undef SET_AT

// GoogleTest makes a new fixture object for each test, so each gets its own TempDir and neither
// test sees keys stored by the other.
class PrefsRestart : public ::testing::Test {
protected:
    // Gives the same path on every call within a test. That is what makes a second PrefsProcess in
    // the same test a restart and not a new player.
    std::filesystem::path File() const { return dir / "prefs.sqlite"; }
    // A member and not a local, so it outlives the PrefsProcess objects in the test body that have
    // the file open.
    TempDir dir;
};

}  // namespace

// Writes the whole table in a first run, ends that run, and reads the whole table in a second one.
// A setter and the start-up load that disagree on a key, a type or a slot fail here under the
// setter's name.
TEST_F(PrefsRestart, EveryStoredValueIsBackInItsFieldAfterARestart) {
    {
        // The inner scope destroys this run before the next one is built on the same file. Start
        // is not called: storing needs the components to exist, not a loaded state.
        PrefsProcess run(File());
        for (const Case& c : HandlerCases()) c.write(*run.prefs);
    }
    // Until Start has run, the new GameManager has not been given the stored values, so nothing
    // may be read from it yet.
    PrefsProcess restarted(File());
    // Steps one frame, in which the handler loads the store into the fields.
    restarted.Start();
    // EXPECT and not ASSERT, so one broken row does not hide the rest. Floats are compared
    // exactly: 0.35f has to come back from the file as the very same float, not merely a close
    // one.
    for (const Case& c : HandlerCases())
        EXPECT_EQ(c.read(*restarted.gm, restarted.xp()), c.expected) << c.name;
}

// Runs the same start-up load on a file with nothing stored and requires a different result for
// each row. If a default changes to equal a row's value, this test names the row, and the row
// needs another value. A wrong value type also counts as different here, so that mistake shows in
// the restart test instead.
TEST_F(PrefsRestart, EachCaseChangesItsFieldFromTheDefault) {
    // Guards the table above: a value equal to the default would prove nothing.
    PrefsProcess fresh(File());
    // The load must run here too: the default that matters is what a field holds after loading an
    // empty store, which is what the restart test would see if a setter stored nothing.
    fresh.Start();
    for (const Case& c : HandlerCases()) EXPECT_NE(c.read(*fresh.gm, fresh.xp()), c.expected) << c.name;
}
