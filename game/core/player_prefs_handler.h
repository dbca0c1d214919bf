/*
 * Moves player progress and settings between the preference store, the live state in GameManager
 * and CONTROLLER, and a progress snapshot. CheckAndLoadPlayerPrefs copies stored rows into the
 * live state; custom control positions and opacities are left to two separate load calls.
 * SaveGameDataToConstants fills constantJSONObject from the live state and a few stored rows.
 * LoadGameDataToConstantsAndPlayerPrefs goes the other way: it writes a received snapshot to the
 * store, then runs the normal load again, so both routes end in the same range checks. The load
 * and snapshot methods do nothing useful before GameManager::instance exists.
 */
#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/core/control_layout_keys.h"
#include "game/core/json_constants.h"

namespace game {

// A forward declaration is enough here because the private helpers take GameManager by reference;
// the source files include what they need to use its fields.
class GameManager;
struct CONTROLLER;

// Stored preferences of the game state. Every setter stores its argument under its key at
// once and leaves GameManager alone (the caller sets the field); getters give 0, 0.0 or ""
// for an absent key. The keys live in pref_keys.h.
class PlayerPrefsHandler : public engine::Component {
public:
    // Declared inline so that the static member is defined in this header and needs no separate
    // definition in a source file.
    static inline engine::Ref<PlayerPrefsHandler> instance;
    // The last snapshot built or received. Building one overwrites fields in place, while
    // receiving one replaces the whole object, so a field that the build skips still holds its
    // earlier value.
    JSONConstants constantJSONObject;

    void Awake() override;
    void Start() override;

    // ---- start-up load and the control layout ----
    // One line for each stored row of the wrong kind for its key: the load skips it.
    void ReportMistypedRows();
    // Not a pure read: it can rewrite or delete the row of pending achievement rewards, and it
    // resets a stored car selection that is out of range. It also runs after a snapshot has been
    // stored, so it must stay repeatable.
    void CheckAndLoadPlayerPrefs();
    // Replaces a slot's position only when both its x and its y are stored as usable floats;
    // otherwise the slot keeps the position it has.
    void ButtonControlsSetOnLoad();
    // Takes stored opacities from 0 to 1 inclusive. A value outside that range is ignored rather
    // than clamped.
    void ButtonOpacityControlSetOnLoad();
    // Despite the name this is a load: it copies one location's stored trial status into the game
    // state. SetLocationTrialStatus is the one that stores.
    void LocationTrialStatus(int location);
    // Takes the game mode number and turns it into the stored index, so Chase (2) reads row 0 and
    // TimeTrial (3) reads row 1. Call it for those two modes only.
    void GameModeTrialStatus(int mode);

    // ---- progress snapshot ----
    void SaveGameDataToConstants();
    // An empty text means there is no snapshot and runs the plain load. A text that does not parse
    // leaves the store and the live state untouched.
    void LoadGameDataToConstantsAndPlayerPrefs(const std::string& receivedData);

    // ---- profile and account ----
    void SetLogoIndex(int index);
    void SetGender(int gender);
    int GetGender();
    void SetGenderPopupShown(int shown);
    int GetGenderPopupShown();
    void SetPlayerIsGuestUser(int guest);

    // ---- cash, XP and statistics ----
    void SetUserCoins(int coins);
    // The snapshot takes its cash from this getter and not from GameManager, so cash that has not
    // been stored yet is missing from it.
    int GetUserCoins();
    void SetUserCurrentExperienceLevel(int level);
    void SetUserTotalScore(int score);
    void SetUserMaximumScore(int score);
    void SetUserOverallScore(int score);
    void SetTotalNumberOfRaces(int races);
    void SetTotalNumberofOverTakes(int overtakes);
    void SetTotalDistanceTravelled(float km);
    void SetHighestDistanceTravelledInSingleRace(float km);
    void SetMaximumSurvivalTime(float seconds);
    void SetMaximumCarSpeedReached(int speed);
    void SetNumberofGameLaunched(int launches);
    int GetisNumberOfGameLAunched();
    void SetNewHighScoreCount(int count);
    int GetNewHighScore();
    void SetNumberofChallengeModePlayed(int count);
    void SetTotalNumberOfRacesInMultiplayerForGameTips(int count);
    // When a snapshot is applied, a time of 0 counts as no time and does not replace the stored
    // one.
    void SetMultiplayerBestTimeCompleted(float time);
    float GetMultiplayerBestTimeCompleted();

    // ---- selections and settings ----
    void SetLastSelectedCarIndex(int car);
    void SetLastSelectedLocation(int location);
    int GetLastSelectedLocation();
    void SetLastSelectedGameMode(int mode);
    int GetLastSelectedGameMode();
    void SetUserLastSelectedControl(int accelerationMode);
    void SetLastSelectedControl(int handLayout);
    int GetLastSelectedControl();
    void SetCameraType(int camera);
    // 3 (third person) while nothing is stored.
    int GetCameraType();
    void SetMariaVoiceEnable(int enabled);
    int GetMariaVoiceEnable();
    // Takes the accelerometer's current x as level.
    void SetAccelerationCalibrationX();
    void ResetAccelerationCalibrationX();
    float GetAccelerationCalibrationX();
    void SetSettingsVolumeMute(int muted);
    void SetUserLanguage(const std::string& code);
    std::string GetUserLanguage();
    void SetTilesColorForMultiplayer(int tiles);
    void SetGarageColor(int color);
    // The control scheme is deliberately not stored.
    void SetMobilePlayUserControl(int) {}

    // ---- progress, unlocks and counters ----
    void SetIsAllCarUnlocked(int count);
    int GetIsAllCarUnlocked();
    void SetTotaNumberOfLocationUnlocked(int count);
    int GetTotalNumberofLocationUnlocked();
    void SetIsMaxOutAnyThreeCarsCount(int count);
    int GetIsMaxOutAnyThreeCarsCount();
    void SetIsPlayedGameModesCount(int count);
    int GetPlayedGameModesCount();
    void SetLastCompletedChallengeInChallengeMode(int challenge);
    void SetChallengeIDstatus(int challenge);
    void SetCompletedChallenges(int count);
    void SetChaseModeLevelNumber(int level);
    int GetChaseModeLevelNumber();
    void SetIsChaseModeSuccessfullChaseCount(int count);
    int GetSuccessfullyChased();
    void SetAchievementCompletedCount(int count);
    int GetIsAchievementCompletedCount();

    // ---- daily rewards ----
    void SetBaseTimeInString(const std::string& time);
    std::string GetBaseTimeInString();
    void SetBaseTimeForDailyRewards(float seconds);
    float GetIsBaseTimeForDailyRewards();
    void SetDailyRewardsLastVisitedDay(int day);
    int GetDailyRewardsLastVisitedDay();
    void SetPreviousDayForDailyRewardSlot(int day);
    int GetPreviousDayForDailyRewardSlot();
    void SetDailyRewardsClaimed(int claimed);
    int GetDailyRewardsClaimed();
    void SetDailyRewardsPreviousCollectedCash(int cash);
    int GetDailyRewardsPreviousCollectedCash();
    void SetDailyRewardsAdvertisementFreeCashClaimedDay(int day);
    int GetDailyRewardsAdvertisementFreeCashClaimedDay();
    void SetDailyRewardsCanStartTrackDistance(int canStart);
    int GetDailyRewardsCanStartTrackDistance();
    void SetUserTravelledDistanceForDailyRewardBonus(float km);
    float GetUserTravelledDistanceForDailyRewards();

    // ---- onboarding, prompts and rules ----
    void SetOnboardingMoneyClaimed(int done);
    void SetOnboardingInstructionForBuyPanel(int done);
    void SetOnboardingSkipped(int done);
    void SetOnboardingSkippedIngarage(int done);
    void SetOnboardingLandingSceneInstructionCompleted(int done);
    void SetOnboardingInstructionHighSpeedStatus(int done);
    int GetOnboardingInstructionHighSpeedStatus();
    void SetOnboardingInstructionOverTakeCombo(int done);
    int GetOnboardingInstructionOverTakeCombo();
    void SetOnBoardingInstructionForHorn(int done);
    int GetOnBoardingInstuctionForHorn();
    void SetOnboardingForChallengeMode(int done);
    void SetDailyRewardsOnboardingInstruction(int done);
    void SetOnboardingNewUpdateInformation(int done);
    int GetOnboardingNewUpdateInformation();
    void SetPlayerProfileOnboarding(int done);
    int GetPlayerProfileOnboarding();
    void OnboardingForCustomisationControls(int done);
    void SetControlLayoutOnboardingInstruction(int done);
    void SetAccelerationButtonControlForOnboardingInstruction(int done);
    void SetTiltAccelerationOnboardingInstruction(int done);
    void SetBrakeOnboardingInstruction(int done);
    // Stores the garage visit count, despite the name.
    void GetNumberOfGarageVisit(int visits);
    void SetRateUsLevel(int level);
    int GetRateusLevel();
    void SetRateUsButtonInteracted(int done);
    int GetRateUsFiveStarStatus();
    void SetMultiplayerGlobalRules(int shown);
    int GetMultiplayerGlobalRules();
    void SetMultiplayerPrivateRules(int shown);
    int GetMultiplayerPrivateRules();
    void SetLeaderboardRule(int shown);

    // ---- per car: the car index first ----
    void SetCarLockStatus(int car, int status);
    // The load brings a paint outside its table back to the first entry, so an invalid index
    // stored here does not survive the next start.
    void SetLastSelectedCarPaint(int car, int paint);
    int GetLastSelectedCarPaint(int car);
    void SetLastSelectedCarWheel(int car, int rim);
    int GetLastSelectedCarWheel(int car);
    void SetLastSelectedCarLight(int car, int light);
    // The snapshot joins these texts car after car with "-" and splits them at the same sign. A
    // "-" inside one car's text would shift the pieces of the cars behind it.
    void SetCarColors(int car, const std::string& paints);
    std::string GetCarColors(int car);
    // Shares the "-" rule of SetCarColors, as the snapshot joins and splits the wheel texts in the
    // same way.
    void SetCarWheels(int car, const std::string& rims);
    std::string GetCarWheels(int car);
    void SetCarSpeedPercentage(int car, float percentage);
    void SetCarHandlingPercentage(int car, float percentage);
    void SetCarBrakePercentage(int car, float percentage);
    void SetCarSpeedUpgradeLevel(int car, int level);
    void SetCarSpeedHandlingUpgradeLevel(int car, int level);
    void SetCarSpeedBrakeUpgradeLevel(int car, int level);
    void SetCarSpeedFreeUpgradeLevel(int car, int taken);
    void SetCarHandlingFreeUpgradeLevel(int car, int taken);
    void SetCarBrakeFreeUpgradeLevel(int car, int taken);
    void SetCarTestDrive(int car);
    // The only per-car setter that takes the value first.
    void SetCarNameBoard(const std::string& name, int car);
    // The load accepts 0 to kStanceMax, both ends included; with any other stored number the car
    // keeps the stance it has in memory.
    void SetLastSelectedCarStanceSliderValue(int car, float value);
    void SetUnlockedCarCount(int car, int count);

    // ---- per location ----
    void SetLocationLockStatus(int location, int status);
    void SetLocationTrialStatus(int location, int status);
    // Also the live high score of the location.
    void SetLocationOneWayHighestScore(int location, int score);
    void SetLocationTwoWayHighestScore(int location, int score);
    void SetLongestDistanceTravelledInOneWay(int location, float km);
    void SetLongestDistanceTravelledInTwoWay(int location, float km);
    void SetMaximumDistanceTravelledInOneWay(int location, float km);
    void SetMaximumDistanceTravelledInTwoWay(int location, float km);

    // ---- per game mode ----
    void SetGamemodeLockStattus(int mode, int status);
    // Chase (2) and TimeTrial (3) only; stored from 0.
    void SetGameModeTrialStatus(int mode, int status);
    void SetisAllGameModePlayedforArray(int mode, int played);
    // The load walks these rows from the key family's own first index, which need not be mode 0.
    void SetLastSelectedWay(int mode, int way);

    // ---- control layout: one setter per stored float ----
#define CONTROL_POSITION_SETTERS(field, slot, setX, keyX, setY, keyY) void setX(float x); void setY(float y);
    // The key table generates these declarations, and the load and the mistyped-row report expand
    // the same table. A new row therefore reaches all of them, but each setter still needs a
    // definition.
    CONTROL_POSITION_KEYS(CONTROL_POSITION_SETTERS)
#undef CONTROL_POSITION_SETTERS
#define CONTROL_OPACITY_SETTER(field, slot, setter, key) void setter(float opacity);
    CONTROL_OPACITY_KEYS(CONTROL_OPACITY_SETTER)
#undef CONTROL_OPACITY_SETTER

private:
    // Reads the unlock list, then takes claimed rewards off the pending list and stores the result
    // before reading it back.
    void LoadAchievements(GameManager& gm);
    // Reads the six control orders: tilt, button and steering, each for manual and automatic.
    void LoadControlOrders(GameManager& gm);
    // Needs GameManager's car count to be set already, since the selection is checked against it.
    void LoadSelectedCar(GameManager& gm);
    // Must be called in ascending car order, because the last car with a stored lock row becomes
    // mostExpensiveCar.
    void LoadCar(GameManager& gm, int car);
    void LoadLocation(GameManager& gm, int location);
    // Snapshot apply steps.
    void StoreSnapshotScalars(const JSONConstants& c);
    // Merges achievements into GameManager before storing them, so what the player already
    // unlocked is kept.
    void StoreSnapshotProgress(GameManager& gm, const JSONConstants& c);
    // Stores the per-car, per-location and per-mode lists. Scores and distances pass through
    // GameManager's arrays first, so gaps in the snapshot keep the game's own numbers.
    void StoreSnapshotIndexed(GameManager& gm, const JSONConstants& c);
};

}  // namespace game
