/*
 * Turns two tables of rows into named constants for the stored keys and into arrays for walking
 * over them. Both tables are macros that apply another macro, X, to each row; each is expanded
 * twice, first to define one constant per row and then to collect the addresses, so a new row
 * yields both together. The table macros stay defined after the header but the column helpers do
 * not, so a later expansion needs an X that drops the target column.
 */
#pragma once
// Every stored key of the game, spelled once. Scalar keys are X(key, kind, mirror, absent): the
// key's text is its name. Some spellings are odd on purpose: they are the stored format.
#include "game/core/controller.h"
#include "game/core/game_manager.h"
#include "game/core/indexed_pref_key.h"
#include "game/core/pref_key.h"

// Forms a pointer to a GameManager field, whose type picks the PrefTarget alternative: int, float,
// std::string or bool; a field of another type does not compile. LoadInto chooses its getter by
// that field type and not by the row's kind, so the two columns must agree: Int for int and bool
// fields, Float for float, Text for strings.
#define GM(field) &::game::GameManager::field
// The same for CONTROLLER, where PrefTarget accepts int fields only, so these rows must be of kind
// Int.
#define XP(field) &::game::CONTROLLER::field
// LoadInto returns false for such a row even when the key exists, and changes no field. The row
// still gets its constant and its place in kScalarKeys, so it can be read, stored and deleted
// through PrefKey like the others.
#define NOT_LOADED ::game::NotLoaded{}
// LoadInto passes over this marker as it does NotLoaded, so its false result does not mean that
// the key is missing. Indexed rows use the marker too, in place of a setter.
#define OWN_STEP ::game::OwnStep{}

// The name column is both the C++ identifier and the stored text, so renaming a row makes the game
// look for a new key and leaves the saved value unread. The absent column must have the type of
// the kind: 0.0f for Float, since a plain 0 would hold an int, which StoreValue writes as Int and
// a Float key's Exists then rejects. LoadInto does not apply the absent value; it leaves the field
// as it was. Group headings need block comments, because the continued lines form one logical line
// and a // would swallow the rows after it.
#define SCALAR_PREF_KEYS(X) \
    /* profile and account */ \
    X(playerName, Text, OWN_STEP, "TOVA NIX") \
    X(LogoIndex, Int, OWN_STEP, 0) \
    X(Gender, Int, GM(genderButtonToggle), 0) \
    X(GenderPopup, Int, GM(genderPopupGameStart), 0) \
    X(UEMA, Text, GM(userMailAddress), ::game::GameManager::kNoMailAddress) \
    X(QVID, Int, GM(qvid), 0) \
    X(VU, Int, GM(validated), 0) \
    X(GU, Int, GM(isGuestUser), 0) \
    X(URC, Text, GM(yourReferalCode), "") \
    X(URB, Text, GM(referAndEarnAwardingBonus), "100000") \
    X(URCA, Int, NOT_LOADED, 0) \
    X(UUID, Int, NOT_LOADED, 0) \
    X(HUSP, Int, GM(playerHasUnSyncedGameProgress), 0) \
    /* cash, XP and lifetime statistics */ \
    X(userCoins, Int, GM(userCoins), 0) \
    X(UCXPL, Int, XP(userCurrentXpLevelProgress), 1) \
    X(UTS, Int, XP(userCurrentScore), 0) \
    X(UMS, Int, GM(nextLevelScore), 10000) \
    X(UOAS, Int, GM(totalScore), 0) \
    X(TNOR, Int, GM(totalNumberofRaces), 0) \
    X(TNOT, Int, GM(totalNumberOfOverTakes), 0) \
    X(TDT, Float, GM(totalDistanceTravelled), 0.0f) \
    X(HDTISR, Float, GM(highestDistanceTravelledInSingleRace), 0.0f) \
    X(MST, Float, GM(maxSurvivalTimeForPlayerProfile), 0.0f) \
    X(MCSR, Int, GM(userCarMaximumSpeedforPlayerProfile), 0) \
    X(NOGL, Int, GM(numberOfGameLaunches), 0) \
    X(NHSC, Int, GM(highScoreCount), 0) \
    X(NumberOfChallengeModePlayed, Int, GM(numberOfChallengeModePlayed), 0) \
    X(TotalNumberOfRacesPlayedInMultiplayerTips, Int, GM(numberOfMultiplayerRacesPlayedForGameTips), 0) \
    X(MultiplayerBestTimeCompleted, Float, GM(multiplayerCompletedRaceBestTime), 0.0f) \
    /* selections and settings */ \
    X(ULSC, Int, OWN_STEP, 0) \
    X(ULSL, Int, OWN_STEP, 0) \
    X(ULSGM, Int, OWN_STEP, 0) \
    X(ULSCMA, Int, GM(autoAcceleration), 0) \
    X(controls, Int, GM(lastSelectedControl), 1) \
    X(CameraType, Int, NOT_LOADED, 3) \
    X(MVE, Int, GM(mariaVoiceEnabled), 1) \
    X(ACXV, Float, GM(calibrationAccelerationX), 0.0f) \
    X(VolumeMuted, Int, GM(settingsVolumeMuted), 0) \
    X(LANG, Text, GM(currentLanguage), "fr") \
    X(TilesColor, Int, GM(lastSelectedTiles), 0) \
    X(GBGC, Int, GM(garageBGcolor), 1) \
    X(MusicVolume, Float, NOT_LOADED, 0.0f) \
    X(VolumeFillCurrentValue, Float, NOT_LOADED, 0.0f) \
    X(UiVolume, Float, NOT_LOADED, 0.0f) \
    X(UiVolumeFillCurrentValue, Float, NOT_LOADED, 0.0f) \
    /* progress, unlocks and counters */ \
    X(IACUL, Int, GM(carUnlockedCount), 0) \
    X(TNLU, Int, GM(locationUnlockedCount), 0) \
    X(MOATCC, Int, GM(maxOutCarsCount), 0) \
    X(PGMC, Int, GM(playedAllGameModesCount), 0) \
    X(LCCIC, Int, GM(lastCompletedLevelInChallengeMode), 0) \
    X(LUCID, Int, GM(challengeModeLastUnlockedLevel), 0) \
    X(CMULI, Text, OWN_STEP, "") \
    X(CMHS, Text, OWN_STEP, "") \
    X(LCCA, Int, GM(challengeIncrementAchievementCompleted), 0) \
    X(SCC, Int, NOT_LOADED, 0) \
    X(CareerRaceModeNumberOfLevelCompleted, Text, OWN_STEP, "") \
    X(CLC, Int, GM(careerBossLevelCompleted), 10) \
    X(CMLN, Int, GM(chaseModeLevelNumber), 1) \
    X(CMSCC, Int, GM(chaseModeSuccessfullCount), 0) \
    /* achievements */ \
    X(ALS, Text, OWN_STEP, "") \
    X(ACFC, Text, OWN_STEP, "") \
    X(UCCFA, Text, OWN_STEP, "") \
    X(ACC, Int, GM(achievementsCompletedCount), 0) \
    /* daily rewards */ \
    X(BTIS, Text, GM(baseTimeInString), "") \
    X(BTFDR, Float, GM(baseTimeinSeconds), 0.0f) \
    X(DRLVD, Int, GM(dailyRewardsLastVisitedDay), 0) \
    X(PDFDRS, Int, GM(previousDayForDailyRewardsSlot), 0) \
    X(DRC, Int, GM(dailyRewardsClaimed), 0) \
    X(DRPCC, Int, GM(previousClaimedAmount), 0) \
    X(DRAFCCD, Int, GM(dailyRewardsClaimedDayFreeCashBonus), 0) \
    X(CSTD, Int, GM(canStartTrackDistance), 1) \
    X(UTDFDR, Float, GM(totalDistanceRideForDailyRewardBonus), 0.0f) \
    /* onboarding, prompts and rules */ \
    X(OBIMC, Int, GM(onboardingInstructionMoneyClaimed), 0) \
    X(OBGBP, Int, GM(onBoardingInstructionForBuyPanel), 0) \
    X(OBS, Int, GM(onBoardingSkipButton_int), 0) \
    X(OBSG, Int, GM(onBoardingCompleteButton_int), 0) \
    X(OBICILS, Int, GM(onBoardingInstructionCompletedInLandingScene), 0) \
    X(OBIHSS, Int, GM(onBoardingInstructionCarGamePlaySpeed), 0) \
    X(OBIOTC, Int, GM(onBoardingInstructionOverTakeCombo), 0) \
    X(OBIHOS, Int, GM(onBoardingInstructionForHorn), 0) \
    X(OnboardingForChallengeMode, Int, GM(onBoardingForChallengeMode), 0) \
    X(OnboardingForDailyRewards, Int, GM(onboardingForDailyRewards_int), 0) \
    X(OnboardingNewUpdateInformation, Int, GM(onboardingNewUpdateInformation), 0) \
    X(PPO, Int, GM(onboardingForPlayerPRofile), 0) \
    X(OnboardingCustomisationControls, Int, GM(onboardingCustomiseControl), 0) \
    X(CLOI, Int, GM(onBoardingControlLayout_int), 0) \
    X(ABCFOBI, Int, GM(onBoardingAccelerateButton_int), 0) \
    X(TAFOBI, Int, GM(onboardingTiltAction_int), 0) \
    X(BBCOI, Int, GM(onBoardingBrakeButton_int), 0) \
    X(NOVIG, Int, GM(numberOfVisitinGarage), 0) \
    X(RUL, Int, GM(rateUsLevelComplete), 0) \
    X(RateUsFiveStarInteracted, Int, GM(rateUsFiveStarInteracted), 0) \
    X(GlobalRulesShowed, Int, GM(globalroomRaceRulesShowned), 0) \
    X(PrivateRulesShowed, Int, GM(privateroomRaceRulesShowned), 0) \
    X(LeaderBoardRulesShowed, Int, NOT_LOADED, 0) \
    /* voice-over markers: only their presence counts, except the previous mode */ \
    X(IPTWFFT, Int, NOT_LOADED, 0) \
    X(IFTPFR, Int, NOT_LOADED, 0) \
    X(LPGMFVO, Int, NOT_LOADED, 0) \
    X(FTIC, Int, NOT_LOADED, 0) \
    X(FTIMD, Int, NOT_LOADED, 0) \
    X(FTIMN, Int, NOT_LOADED, 0) \
    X(FTIS, Int, NOT_LOADED, 0) \
    /* interrupted endless run */ \
    X(PUFP, Text, GM(playerUnFinishedProgressString), "") \
    X(UHPDG, Int, OWN_STEP, 0) \
    /* cached remote configuration */ \
    X(smVer, Int, GM(smVersion), 0) \
    X(sm_Url, Text, GM(sm_Url), "") \
    X(smContent, Text, GM(smContent), "") \
    X(smTitle, Text, GM(smTitle), "") \
    X(smExternalBtn_Txt, Text, GM(smExternalBtn_Txt), "") \
    X(RBV, Int, GM(rewardsBannerVersion), 0) \
    X(maxRAds, Int, GM(maxRewardedVideoAds), 50) \
    X(maxIAds, Int, GM(maxIntersitialAds), 10) \
    X(minAdDuration, Int, GM(minimumTimeToShowInterstitialAds), 120) \
    X(mediation, Int, GM(mediation), 1) \
    X(SCDTS, Int, GM(sendChallengeDataToPHP), 0) \
    X(quiz, Int, GM(quickQuiz), 0) \
    X(offerWall, Int, GM(offerWall), 0) \
    X(CRT, Text, NOT_LOADED, "") \
    /* others */ \
    X(BC, Text, NOT_LOADED, "") \
    X(ULVD, Text, NOT_LOADED, "") \
    X(GPGFN, Int, GM(playGamesFileOpened), 0) \
    X(customisation_Controls_Order_Tilt_Manual, Text, OWN_STEP, "") \
    X(customisation_Controls_Order_Tilt_Auto, Text, OWN_STEP, "") \
    X(customisation_Controls_Order_Button_Manual, Text, OWN_STEP, "") \
    X(customisation_Controls_Order_Button_Auto, Text, OWN_STEP, "") \
    X(customisation_Controls_Order_Steering_Manual, Text, OWN_STEP, "") \
    X(customisation_Controls_Order_Steering_Auto, Text, OWN_STEP, "")

// Forms the address of a GameManager member for the target column of the indexed rows. There the
// name is only the C++ identifier: the stored text is built from the prefix and suffix columns, so
// changing those would lose saved values, while renaming the constant would not. The range is a
// first index and a count: LSWOT with 1 and 4 covers 1 to 4, and GameModeTrialStatus with 0 and 2
// covers 0 and 1.
#define GMS(setter) &::game::GameManager::setter

// X(name, prefix, suffix, kind, first index, count, setter the load passes it to)
#define INDEXED_PREF_KEYS(X) \
    /* per car */ \
    X(CarL, "C", "L", Int, 0, ::game::kCarCount, OWN_STEP) \
    X(CarLSP, "C", "LSP", Int, 0, ::game::kCarCount, OWN_STEP) \
    X(CarLSW, "C", "LSW", Int, 0, ::game::kCarCount, OWN_STEP) \
    X(CarLSL, "C", "LSL", Int, 0, ::game::kCarCount, OWN_STEP) \
    X(CarC, "C", "C", Text, 0, ::game::kCarCount, GMS(SetUnlockColorsID)) \
    X(CarW, "C", "W", Text, 0, ::game::kCarCount, GMS(SetUnlockWheelsID)) \
    X(CarSP, "C", "SP", Float, 0, ::game::kCarCount, GMS(SetCarSpeedPercentage)) \
    X(CarHP, "C", "HP", Float, 0, ::game::kCarCount, GMS(SetCarHandlingPercentage)) \
    X(CarBP, "C", "BP", Float, 0, ::game::kCarCount, GMS(SetCarBrakePercentage)) \
    X(CarSUL, "C", "SUL", Int, 0, ::game::kCarCount, GMS(SetCarCurrentSpeedLvl)) \
    X(CarHUL, "C", "HUL", Int, 0, ::game::kCarCount, GMS(SetCarCurrentHandlingLevel)) \
    X(CarBUL, "C", "BUL", Int, 0, ::game::kCarCount, GMS(SetCarCurrentBrakeLevel)) \
    X(CarSFU, "C", "SFU", Int, 0, ::game::kCarCount, GMS(SetCarSpeedFreeUpgradeLevel)) \
    X(CarHFU, "C", "HFU", Int, 0, ::game::kCarCount, GMS(SetCarHandlingFreeUpgradeLevel)) \
    X(CarBFU, "C", "BFU", Int, 0, ::game::kCarCount, GMS(SetCarBrakeFreeUpgradeLevel)) \
    X(CarTD, "C", "TD", Int, 0, ::game::kCarCount, GMS(SetCarTestDrive)) \
    X(CarCNB, "C", "CNB", Text, 0, ::game::kCarCount, GMS(CarNameBoard)) \
    X(CarStance, "C", "StanceSliderValue", Float, 0, ::game::kCarCount, GMS(SetStanceSliderValue)) \
    X(ULCC, "ULCC", "", Int, 0, ::game::kCarCount, OWN_STEP) \
    /* per location */ \
    X(LocationLockStatus, "LocationLockStatus", "", Int, 0, ::game::kLocationCount, GMS(SetLocationLockStatus)) \
    X(LocationTrialStatus, "LocationTrialStatus", "", Int, 0, ::game::kLocationCount, GMS(SetLocationTrialStatus)) \
    X(LIOWHS, "LIOWHS", "", Int, 0, ::game::kLocationCount, GMS(SetGameModeHighestScoreOneWay)) \
    X(LITWHS, "LITWHS", "", Int, 0, ::game::kLocationCount, GMS(SetGameModeHighestScoreTwoWay)) \
    X(UTDIOW, "UTDIOW", "", Float, 0, ::game::kLocationCount, GMS(SetLongestDistanceTravelledInOneWay)) \
    X(UTDITW, "UTDITW", "", Float, 0, ::game::kLocationCount, GMS(SetLongestDistanceTravelledInTwoWay)) \
    X(UTMDIOW, "UTMDIOW", "", Float, 0, ::game::kLocationCount, \
      GMS(SetMaximumDistanceTravelledInSingleRaceOneWay)) \
    X(UTMDITW, "UTMDITW", "", Float, 0, ::game::kLocationCount, \
      GMS(SetMaximumDistanceTravelledInSingleRaceTwoWay)) \
    /* per game mode; the trial keys count from Chase (mode 2) as 0 */ \
    X(GameModeLockStatus, "GameModeLockStatus", "", Int, 0, ::game::kGameModeCount, GMS(SetGameModeLockStatus)) \
    X(GameModeTrialStatus, "GameModeTrialStatus", "", Int, 0, 2, GMS(SetGameModeTrialStatus)) \
    X(AGMPA, "AGMPA", "", Int, 0, ::game::kGameModeCount, OWN_STEP) \
    X(LSWOT, "LSWOT", "", Int, 1, 4, GMS(SetLastSelectedWay))

namespace game::keys {

// #name takes the row's name as literal text, and the braces fill PrefKey's members in their
// declared order. X(TDT, Float, GM(totalDistanceTravelled), 0.0f) becomes a PrefKey called TDT
// with key "TDT", PrefKind::Float, a pointer to that float field and a PrefValue holding 0.0f.
// Being inline, each constant is one object for the whole program, so its address is the same in
// each source file that includes the header.
#define GAME_PREF_KEY(name, kind, target, absent) \
    inline const PrefKey name{#name, PrefKind::kind, PrefTarget(target), PrefValue(absent)};
// The constants sit in game::keys, which keeps short names such as BC or VU out of game itself.
// Two rows with the same name fail to compile as a redefinition, so a scalar key cannot be listed
// twice. The macro supplies the semicolons, so none follows here.
SCALAR_PREF_KEYS(GAME_PREF_KEY)
#undef GAME_PREF_KEY

#define GAME_INDEXED_PREF_KEY(name, prefix, suffix, kind, first, count, target) \
    inline const IndexedPrefKey name{prefix, suffix, PrefKind::kind, first, count, IndexedTarget(target)};
INDEXED_PREF_KEYS(GAME_INDEXED_PREF_KEY)
#undef GAME_INDEXED_PREF_KEY

#define GAME_PREF_KEY_ADDRESS(name, ...) &name,
inline const PrefKey* const kScalarKeys[] = {SCALAR_PREF_KEYS(GAME_PREF_KEY_ADDRESS)};
// The address macro names only the first column and takes the rest as variadic arguments, so it
// serves rows of four columns and of seven. The comma after the last address is allowed in a
// braced list. Length and order follow the table, but an entry here stands for a whole range of
// indices, not for one stored key.
inline const IndexedPrefKey* const kIndexedKeys[] = {INDEXED_PREF_KEYS(GAME_PREF_KEY_ADDRESS)};
#undef GAME_PREF_KEY_ADDRESS

}  // namespace game::keys

#undef GM
#undef XP
#undef NOT_LOADED
#undef OWN_STEP
#undef GMS
