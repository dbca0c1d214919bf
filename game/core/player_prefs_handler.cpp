// The storing and reading operations: one line each, every key taken from the key table.
#include "game/core/player_prefs_handler.h"

#include "engine/core/singleton.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/core/pref_keys.h"

namespace game {

namespace k = keys;

void PlayerPrefsHandler::Awake() { engine::ClaimSingleton(instance, this); }

// The order matters to anyone adding a step: the mistyped rows are reported before the prefs are
// checked and loaded, and the button positions and opacity are set after that load.
void PlayerPrefsHandler::Start() {
    ReportMistypedRows();
    CheckAndLoadPlayerPrefs();
    ButtonControlsSetOnLoad();
    ButtonOpacityControlSetOnLoad();
}

// ---- profile and account ----
void PlayerPrefsHandler::SetLogoIndex(int v) { k::LogoIndex.Store(v); }
// Like the other plain setters below, this passes the value on unchecked. A setter and its getter
// have to name the same row and use the same type: an int stored here is read back with GetInt.
void PlayerPrefsHandler::SetGender(int v) { k::Gender.Store(v); }
int PlayerPrefsHandler::GetGender() { return k::Gender.GetInt(); }
void PlayerPrefsHandler::SetGenderPopupShown(int v) { k::GenderPopup.Store(v); }
int PlayerPrefsHandler::GetGenderPopupShown() { return k::GenderPopup.GetInt(); }
void PlayerPrefsHandler::SetPlayerIsGuestUser(int v) { k::GU.Store(v); }

// ---- cash, XP and statistics ----
void PlayerPrefsHandler::SetUserCoins(int v) { k::userCoins.Store(v); }
// SetUserCoins takes the new total, not a change. To add 50 to 200 coins, read 200 here and store
// 250.
int PlayerPrefsHandler::GetUserCoins() { return k::userCoins.GetInt(); }
void PlayerPrefsHandler::SetUserCurrentExperienceLevel(int v) { k::UCXPL.Store(v); }
void PlayerPrefsHandler::SetUserTotalScore(int v) { k::UTS.Store(v); }
void PlayerPrefsHandler::SetUserMaximumScore(int v) { k::UMS.Store(v); }
void PlayerPrefsHandler::SetUserOverallScore(int v) { k::UOAS.Store(v); }
// Takes the full count, so the caller adds the new race before storing; the same holds for the
// overtakes below.
void PlayerPrefsHandler::SetTotalNumberOfRaces(int v) { k::TNOR.Store(v); }
void PlayerPrefsHandler::SetTotalNumberofOverTakes(int v) { k::TNOT.Store(v); }
void PlayerPrefsHandler::SetTotalDistanceTravelled(float v) { k::TDT.Store(v); }
// Not compared with the earlier record: storing 3.5 after 7.0 leaves 3.5. The caller has to check
// that the run beat the record, as it does for the survival time and car speed below.
void PlayerPrefsHandler::SetHighestDistanceTravelledInSingleRace(float v) { k::HDTISR.Store(v); }
void PlayerPrefsHandler::SetMaximumSurvivalTime(float v) { k::MST.Store(v); }
void PlayerPrefsHandler::SetMaximumCarSpeedReached(int v) { k::MCSR.Store(v); }
void PlayerPrefsHandler::SetNumberofGameLaunched(int v) { k::NOGL.Store(v); }
// Reads the row written by SetNumberofGameLaunched, although the two names differ.
int PlayerPrefsHandler::GetisNumberOfGameLAunched() { return k::NOGL.GetInt(); }
void PlayerPrefsHandler::SetNewHighScoreCount(int v) { k::NHSC.Store(v); }
int PlayerPrefsHandler::GetNewHighScore() { return k::NHSC.GetInt(); }
void PlayerPrefsHandler::SetNumberofChallengeModePlayed(int v) { k::NumberOfChallengeModePlayed.Store(v); }
void PlayerPrefsHandler::SetTotalNumberOfRacesInMultiplayerForGameTips(int v) {
    k::TotalNumberOfRacesPlayedInMultiplayerTips.Store(v);
}
// The caller decides whether the new time is better; whatever arrives here replaces the stored
// one.
void PlayerPrefsHandler::SetMultiplayerBestTimeCompleted(float v) { k::MultiplayerBestTimeCompleted.Store(v); }
float PlayerPrefsHandler::GetMultiplayerBestTimeCompleted() { return k::MultiplayerBestTimeCompleted.GetFloat(); }

// ---- selections and settings ----
void PlayerPrefsHandler::SetLastSelectedCarIndex(int v) { k::ULSC.Store(v); }
void PlayerPrefsHandler::SetLastSelectedLocation(int v) { k::ULSL.Store(v); }
int PlayerPrefsHandler::GetLastSelectedLocation() { return k::ULSL.GetInt(); }
void PlayerPrefsHandler::SetLastSelectedGameMode(int v) { k::ULSGM.Store(v); }
int PlayerPrefsHandler::GetLastSelectedGameMode() { return k::ULSGM.GetInt(); }
void PlayerPrefsHandler::SetUserLastSelectedControl(int v) { k::ULSCMA.Store(v); }
// Writes a different row from SetUserLastSelectedControl. GetLastSelectedControl reads this one,
// so a choice stored through the other setter alone does not show up there.
void PlayerPrefsHandler::SetLastSelectedControl(int v) { k::controls.Store(v); }
int PlayerPrefsHandler::GetLastSelectedControl() { return k::controls.GetInt(); }
void PlayerPrefsHandler::SetCameraType(int v) { k::CameraType.Store(v); }
// Falls back to the row's own absent value when nothing has been stored, so the default is changed
// in the key table and not here.
int PlayerPrefsHandler::GetCameraType() {
    // The absent value is a variant and must hold an int for this row; std::get throws
    // std::bad_variant_access if it holds another type.
    return k::CameraType.Exists() ? k::CameraType.GetInt() : std::get<int>(k::CameraType.absent);
}
void PlayerPrefsHandler::SetMariaVoiceEnable(int v) { k::MVE.Store(v); }
int PlayerPrefsHandler::GetMariaVoiceEnable() { return k::MVE.GetInt(); }
// Takes the device's sideways reading at this moment as the new neutral point, so call it while
// the player holds the device in the chosen position.
void PlayerPrefsHandler::SetAccelerationCalibrationX() {
    const float x = engine::Input::Get().acceleration().x;
    // The running game gets the same value as the pref, so both agree at once. Without a
    // GameManager the pref alone is written.
    if (GameManager::instance) GameManager::instance->calibrationAccelerationX = x;
    k::ACXV.Store(x);
}
// Clears the running value and the stored one together; clearing just one would leave GameManager
// and the pref with different calibrations.
void PlayerPrefsHandler::ResetAccelerationCalibrationX() {
    if (GameManager::instance) GameManager::instance->calibrationAccelerationX = 0;
    // The f suffix keeps the stored type a float, matching SetAccelerationCalibrationX and the
    // GetFloat below.
    k::ACXV.Store(0.0f);
}
// Returns the stored calibration, not GameManager's live copy; the two setters above write both.
float PlayerPrefsHandler::GetAccelerationCalibrationX() { return k::ACXV.GetFloat(); }
void PlayerPrefsHandler::SetSettingsVolumeMute(int v) { k::VolumeMuted.Store(v); }
// The text goes in as a string_view, as for the other string rows; it is not checked against a
// list of languages.
void PlayerPrefsHandler::SetUserLanguage(const std::string& v) { k::LANG.Store(std::string_view(v)); }
std::string PlayerPrefsHandler::GetUserLanguage() { return k::LANG.GetString(); }
void PlayerPrefsHandler::SetTilesColorForMultiplayer(int v) { k::TilesColor.Store(v); }
void PlayerPrefsHandler::SetGarageColor(int v) { k::GBGC.Store(v); }

// ---- progress, unlocks and counters ----
void PlayerPrefsHandler::SetIsAllCarUnlocked(int v) { k::IACUL.Store(v); }
int PlayerPrefsHandler::GetIsAllCarUnlocked() { return k::IACUL.GetInt(); }
// Expects the total after the unlock. This row is separate from the lock status kept per location,
// so unlocking a location means updating both.
void PlayerPrefsHandler::SetTotaNumberOfLocationUnlocked(int v) { k::TNLU.Store(v); }
int PlayerPrefsHandler::GetTotalNumberofLocationUnlocked() { return k::TNLU.GetInt(); }
void PlayerPrefsHandler::SetIsMaxOutAnyThreeCarsCount(int v) { k::MOATCC.Store(v); }
int PlayerPrefsHandler::GetIsMaxOutAnyThreeCarsCount() { return k::MOATCC.GetInt(); }
void PlayerPrefsHandler::SetIsPlayedGameModesCount(int v) { k::PGMC.Store(v); }
int PlayerPrefsHandler::GetPlayedGameModesCount() { return k::PGMC.GetInt(); }
// This and the next two setters write three separate rows; finishing a challenge through one of
// them leaves the other two unchanged.
void PlayerPrefsHandler::SetLastCompletedChallengeInChallengeMode(int v) { k::LCCIC.Store(v); }
void PlayerPrefsHandler::SetChallengeIDstatus(int v) { k::LUCID.Store(v); }
void PlayerPrefsHandler::SetCompletedChallenges(int v) { k::SCC.Store(v); }
void PlayerPrefsHandler::SetChaseModeLevelNumber(int v) { k::CMLN.Store(v); }
int PlayerPrefsHandler::GetChaseModeLevelNumber() { return k::CMLN.GetInt(); }
void PlayerPrefsHandler::SetIsChaseModeSuccessfullChaseCount(int v) { k::CMSCC.Store(v); }
// Counterpart of SetIsChaseModeSuccessfullChaseCount; it returns a count and not a yes or no.
int PlayerPrefsHandler::GetSuccessfullyChased() { return k::CMSCC.GetInt(); }
void PlayerPrefsHandler::SetAchievementCompletedCount(int v) { k::ACC.Store(v); }
int PlayerPrefsHandler::GetIsAchievementCompletedCount() { return k::ACC.GetInt(); }

// ---- daily rewards ----
void PlayerPrefsHandler::SetBaseTimeInString(const std::string& v) { k::BTIS.Store(std::string_view(v)); }
std::string PlayerPrefsHandler::GetBaseTimeInString() { return k::BTIS.GetString(); }
// A separate row from the text base time above; storing one leaves the other as it was. A 32-bit
// float holds whole numbers exactly only up to 16777216, so 16777217 would come back as 16777216.
void PlayerPrefsHandler::SetBaseTimeForDailyRewards(float v) { k::BTFDR.Store(v); }
float PlayerPrefsHandler::GetIsBaseTimeForDailyRewards() { return k::BTFDR.GetFloat(); }
void PlayerPrefsHandler::SetDailyRewardsLastVisitedDay(int v) { k::DRLVD.Store(v); }
int PlayerPrefsHandler::GetDailyRewardsLastVisitedDay() { return k::DRLVD.GetInt(); }
void PlayerPrefsHandler::SetPreviousDayForDailyRewardSlot(int v) { k::PDFDRS.Store(v); }
int PlayerPrefsHandler::GetPreviousDayForDailyRewardSlot() { return k::PDFDRS.GetInt(); }
// The claimed state, the last visited day and the previous slot day are independent rows. A new
// day therefore needs a store for each one that changes, as none of these setters resets another.
void PlayerPrefsHandler::SetDailyRewardsClaimed(int v) { k::DRC.Store(v); }
int PlayerPrefsHandler::GetDailyRewardsClaimed() { return k::DRC.GetInt(); }
void PlayerPrefsHandler::SetDailyRewardsPreviousCollectedCash(int v) { k::DRPCC.Store(v); }
int PlayerPrefsHandler::GetDailyRewardsPreviousCollectedCash() { return k::DRPCC.GetInt(); }
void PlayerPrefsHandler::SetDailyRewardsAdvertisementFreeCashClaimedDay(int v) { k::DRAFCCD.Store(v); }
int PlayerPrefsHandler::GetDailyRewardsAdvertisementFreeCashClaimedDay() { return k::DRAFCCD.GetInt(); }
void PlayerPrefsHandler::SetDailyRewardsCanStartTrackDistance(int v) { k::CSTD.Store(v); }
int PlayerPrefsHandler::GetDailyRewardsCanStartTrackDistance() { return k::CSTD.GetInt(); }
// Takes the accumulated distance, not the latest stretch: after 1.5 and a further 2.0, store 3.5.
// Starting the tracking through SetDailyRewardsCanStartTrackDistance does not reset it.
void PlayerPrefsHandler::SetUserTravelledDistanceForDailyRewardBonus(float v) { k::UTDFDR.Store(v); }
float PlayerPrefsHandler::GetUserTravelledDistanceForDailyRewards() { return k::UTDFDR.GetFloat(); }

// ---- onboarding, prompts and rules ----
void PlayerPrefsHandler::SetOnboardingMoneyClaimed(int v) { k::OBIMC.Store(v); }
void PlayerPrefsHandler::SetOnboardingInstructionForBuyPanel(int v) { k::OBGBP.Store(v); }
void PlayerPrefsHandler::SetOnboardingSkipped(int v) { k::OBS.Store(v); }
// Skipping in the garage has its own row, so it does not count as the general skip stored above.
void PlayerPrefsHandler::SetOnboardingSkippedIngarage(int v) { k::OBSG.Store(v); }
void PlayerPrefsHandler::SetOnboardingLandingSceneInstructionCompleted(int v) { k::OBICILS.Store(v); }
void PlayerPrefsHandler::SetOnboardingInstructionHighSpeedStatus(int v) { k::OBIHSS.Store(v); }
int PlayerPrefsHandler::GetOnboardingInstructionHighSpeedStatus() { return k::OBIHSS.GetInt(); }
void PlayerPrefsHandler::SetOnboardingInstructionOverTakeCombo(int v) { k::OBIOTC.Store(v); }
int PlayerPrefsHandler::GetOnboardingInstructionOverTakeCombo() { return k::OBIOTC.GetInt(); }
void PlayerPrefsHandler::SetOnBoardingInstructionForHorn(int v) { k::OBIHOS.Store(v); }
int PlayerPrefsHandler::GetOnBoardingInstuctionForHorn() { return k::OBIHOS.GetInt(); }
void PlayerPrefsHandler::SetOnboardingForChallengeMode(int v) { k::OnboardingForChallengeMode.Store(v); }
void PlayerPrefsHandler::SetDailyRewardsOnboardingInstruction(int v) { k::OnboardingForDailyRewards.Store(v); }
void PlayerPrefsHandler::SetOnboardingNewUpdateInformation(int v) { k::OnboardingNewUpdateInformation.Store(v); }
int PlayerPrefsHandler::GetOnboardingNewUpdateInformation() { return k::OnboardingNewUpdateInformation.GetInt(); }
void PlayerPrefsHandler::SetPlayerProfileOnboarding(int v) { k::PPO.Store(v); }
int PlayerPrefsHandler::GetPlayerProfileOnboarding() { return k::PPO.GetInt(); }
// A setter too, although its name lacks the Set of its neighbours.
void PlayerPrefsHandler::OnboardingForCustomisationControls(int v) { k::OnboardingCustomisationControls.Store(v); }
void PlayerPrefsHandler::SetControlLayoutOnboardingInstruction(int v) { k::CLOI.Store(v); }
void PlayerPrefsHandler::SetAccelerationButtonControlForOnboardingInstruction(int v) { k::ABCFOBI.Store(v); }
void PlayerPrefsHandler::SetTiltAccelerationOnboardingInstruction(int v) { k::TAFOBI.Store(v); }
void PlayerPrefsHandler::SetBrakeOnboardingInstruction(int v) { k::BBCOI.Store(v); }
// Stores v and returns nothing, despite the Get in its name; pass the new visit count.
void PlayerPrefsHandler::GetNumberOfGarageVisit(int v) { k::NOVIG.Store(v); }
void PlayerPrefsHandler::SetRateUsLevel(int v) { k::RUL.Store(v); }
int PlayerPrefsHandler::GetRateusLevel() { return k::RUL.GetInt(); }
void PlayerPrefsHandler::SetRateUsButtonInteracted(int v) { k::RateUsFiveStarInteracted.Store(v); }
// Reads back what SetRateUsButtonInteracted stored, so a rename of the row has to cover both.
int PlayerPrefsHandler::GetRateUsFiveStarStatus() { return k::RateUsFiveStarInteracted.GetInt(); }
void PlayerPrefsHandler::SetMultiplayerGlobalRules(int v) { k::GlobalRulesShowed.Store(v); }
int PlayerPrefsHandler::GetMultiplayerGlobalRules() { return k::GlobalRulesShowed.GetInt(); }
// Private and global rules are remembered apart: having shown one set does not mark the other as
// shown.
void PlayerPrefsHandler::SetMultiplayerPrivateRules(int v) { k::PrivateRulesShowed.Store(v); }
int PlayerPrefsHandler::GetMultiplayerPrivateRules() { return k::PrivateRulesShowed.GetInt(); }
void PlayerPrefsHandler::SetLeaderboardRule(int v) { k::LeaderBoardRulesShowed.Store(v); }

// ---- per car ----
void PlayerPrefsHandler::SetCarLockStatus(int car, int v) { k::CarL.Store(car, v); }
// The car index picks the entry within the row, and the same index must be used to read it back.
// It is not range-checked here.
void PlayerPrefsHandler::SetLastSelectedCarPaint(int car, int v) { k::CarLSP.Store(car, v); }
int PlayerPrefsHandler::GetLastSelectedCarPaint(int car) { return k::CarLSP.GetInt(car); }
void PlayerPrefsHandler::SetLastSelectedCarWheel(int car, int v) { k::CarLSW.Store(car, v); }
int PlayerPrefsHandler::GetLastSelectedCarWheel(int car) { return k::CarLSW.GetInt(car); }
void PlayerPrefsHandler::SetLastSelectedCarLight(int car, int v) { k::CarLSL.Store(car, v); }
// Replaces the car's whole text. To change one part, read it with GetCarColors, edit it and store
// the complete text again; SetCarWheels works the same way.
void PlayerPrefsHandler::SetCarColors(int car, const std::string& v) { k::CarC.Store(car, std::string_view(v)); }
std::string PlayerPrefsHandler::GetCarColors(int car) { return k::CarC.GetString(car); }
void PlayerPrefsHandler::SetCarWheels(int car, const std::string& v) { k::CarW.Store(car, std::string_view(v)); }
std::string PlayerPrefsHandler::GetCarWheels(int car) { return k::CarW.GetString(car); }
// The three percentages are stored apart from the upgrade levels below and are not derived from
// them, so an upgrade has to store both its level and its percentage.
void PlayerPrefsHandler::SetCarSpeedPercentage(int car, float v) { k::CarSP.Store(car, v); }
void PlayerPrefsHandler::SetCarHandlingPercentage(int car, float v) { k::CarHP.Store(car, v); }
void PlayerPrefsHandler::SetCarBrakePercentage(int car, float v) { k::CarBP.Store(car, v); }
void PlayerPrefsHandler::SetCarSpeedUpgradeLevel(int car, int v) { k::CarSUL.Store(car, v); }
// Writes the handling row alone, although the name also mentions speed; the next setter does
// likewise for the brake row.
void PlayerPrefsHandler::SetCarSpeedHandlingUpgradeLevel(int car, int v) { k::CarHUL.Store(car, v); }
void PlayerPrefsHandler::SetCarSpeedBrakeUpgradeLevel(int car, int v) { k::CarBUL.Store(car, v); }
// Free upgrades have rows of their own. Storing one leaves the level set by
// SetCarSpeedUpgradeLevel unchanged.
void PlayerPrefsHandler::SetCarSpeedFreeUpgradeLevel(int car, int v) { k::CarSFU.Store(car, v); }
void PlayerPrefsHandler::SetCarHandlingFreeUpgradeLevel(int car, int v) { k::CarHFU.Store(car, v); }
void PlayerPrefsHandler::SetCarBrakeFreeUpgradeLevel(int car, int v) { k::CarBFU.Store(car, v); }
// Takes no value and stores 1, so this call can mark a test drive but not clear it.
void PlayerPrefsHandler::SetCarTestDrive(int car) { k::CarTD.Store(car, 1); }
// The name comes first and the car second, the reverse of the other per-car setters.
void PlayerPrefsHandler::SetCarNameBoard(const std::string& name, int car) { k::CarCNB.Store(car, std::string_view(name)); }
void PlayerPrefsHandler::SetLastSelectedCarStanceSliderValue(int car, float v) { k::CarStance.Store(car, v); }
void PlayerPrefsHandler::SetUnlockedCarCount(int car, int v) { k::ULCC.Store(car, v); }

// ---- per location ----
void PlayerPrefsHandler::SetLocationLockStatus(int l, int v) { k::LocationLockStatus.Store(l, v); }
// Kept apart from the lock status: ending or starting a trial does not lock or unlock the
// location.
void PlayerPrefsHandler::SetLocationTrialStatus(int l, int v) { k::LocationTrialStatus.Store(l, v); }
// Stores the score as given, without comparing it with the old one. With 900 stored, passing 500
// leaves 500, so the caller must first make sure the new score is higher.
void PlayerPrefsHandler::SetLocationOneWayHighestScore(int l, int score) {
    k::LIOWHS.Store(l, score);
    // Mirrors the score into the running game, which would otherwise keep the old record in memory
    // after the pref has changed.
    if (GameManager::instance) GameManager::instance->SetGameModeHighestScoreOneWay(l, score);
}
// Two-way counterpart with its own row and its own GameManager call; the one-way record of the
// same location is untouched.
void PlayerPrefsHandler::SetLocationTwoWayHighestScore(int l, int score) {
    k::LITWHS.Store(l, score);
    if (GameManager::instance) GameManager::instance->SetGameModeHighestScoreTwoWay(l, score);
}
// Direction is part of the row and location the index, so each location has separate one-way and
// two-way distances. The maximum distances below are two further rows and need their own calls.
void PlayerPrefsHandler::SetLongestDistanceTravelledInOneWay(int l, float v) { k::UTDIOW.Store(l, v); }
void PlayerPrefsHandler::SetLongestDistanceTravelledInTwoWay(int l, float v) { k::UTDITW.Store(l, v); }
void PlayerPrefsHandler::SetMaximumDistanceTravelledInOneWay(int l, float v) { k::UTMDIOW.Store(l, v); }
void PlayerPrefsHandler::SetMaximumDistanceTravelledInTwoWay(int l, float v) { k::UTMDITW.Store(l, v); }

// ---- per game mode ----
void PlayerPrefsHandler::SetGamemodeLockStattus(int m, int v) { k::GameModeLockStatus.Store(m, v); }
// This row counts from Chase: the mode equal to Chase lands at index 0 and the next one at 1.
// Modes before Chase would give a negative index and must not be passed.
void PlayerPrefsHandler::SetGameModeTrialStatus(int m, int v) { k::GameModeTrialStatus.Store(m - Chase, v); }
// Uses the mode number itself as the index, without the Chase offset of the trial row above.
void PlayerPrefsHandler::SetisAllGameModePlayedforArray(int m, int v) { k::AGMPA.Store(m, v); }
void PlayerPrefsHandler::SetLastSelectedWay(int m, int v) { k::LSWOT.Store(m, v); }

// ---- control layout ----
#define CONTROL_POSITION_SETTERS(field, slot, setX, keyX, setY, keyY) \
    void PlayerPrefsHandler::setX(float x) { engine::Prefs::Get().SetFloat(#keyX, x); } \
    void PlayerPrefsHandler::setY(float y) { engine::Prefs::Get().SetFloat(#keyY, y); }
// Each list entry expands into two setters, one for x and one for y. The key token is turned into
// text as the pref name, so renaming it in the list makes positions saved under the old name
// unreachable. These setters write to Prefs directly instead of going through a key row, and
// neither clamps the position.
CONTROL_POSITION_KEYS(CONTROL_POSITION_SETTERS)
#undef CONTROL_POSITION_SETTERS
#define CONTROL_OPACITY_SETTER(field, slot, setter, key) \
    void PlayerPrefsHandler::setter(float opacity) { engine::Prefs::Get().SetFloat(#key, opacity); }
CONTROL_OPACITY_KEYS(CONTROL_OPACITY_SETTER)
#undef CONTROL_OPACITY_SETTER

}  // namespace game
