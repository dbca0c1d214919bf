/*
 * Defines the player's progress as one list of fields, which is expanded into the struct's members
 * here and into its JSON writing and reading in the source file. A snapshot travels inside
 * LoadUserData as text, so loading takes two passes: LoadUserData::FromJson on the outer text,
 * then JSONConstants::FromJson on its loadedUserData. Either pass can give nullopt and has to be
 * checked.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>

// The portable snapshot of the player's progress, in its JSON member order: X(type, name).
#define JSON_CONSTANTS_FIELDS(X) \
    X(int, userCash) \
    X(int, totalNumberOfCars) \
    X(int, totalNumberOfLocations) \
    X(int, totalNumberOfGameModes) \
    X(std::string, carsUnlocked) \
    X(std::string, wheelsUnlocked) \
    X(std::string, colorsUnlocked) \
    X(std::string, carSpeedLevel) \
    X(std::string, carHandlingLevel) \
    X(std::string, carBrakeLevel) \
    X(std::string, namePlate) \
    X(std::string, speedPercentage) \
    X(std::string, handlingPercentage) \
    X(std::string, brakePercentage) \
    X(std::string, locationLockStatus) \
    X(std::string, locationTrialStatus) \
    X(std::string, gameModeTrialStatus) \
    X(std::string, carSpeedFreeUpgrade) \
    X(std::string, carHandlingFreeUpgrade) \
    X(std::string, carBrakeFreeUpgrade) \
    X(std::string, carTestDrive) \
    X(std::string, lastSelectedCarIndex) \
    X(std::string, achievementsUnlocked) \
    X(std::string, gameModeLocked) \
    X(std::string, userCurrentXpLevelProgress) \
    X(std::string, expScore) \
    X(std::string, lastCompletedLevelInChallengeMode) \
    X(std::string, challengeModeLastUnlockedLevel) \
    X(std::string, careerStatusLocked) \
    X(std::string, chaseModeLevelNumber) \
    X(std::string, noRaces) \
    X(std::string, totalKMRidden) \
    X(std::string, noOvertakes) \
    X(std::string, maxSpeed) \
    X(std::string, maxSurvivalTime) \
    X(std::string, maxKMInSingleRace) \
    X(std::string, mostExpensiveCar) \
    X(std::string, userTotalScore) \
    X(std::string, nextLevelScore) \
    X(std::string, GPGFN) \
    X(std::string, lastSelectedColor) \
    X(std::string, lastSelectedWheel) \
    X(std::string, longestDistanceInOneWay) \
    X(std::string, longestDistanceInTwoWay) \
    X(std::string, maximumDistanceInSingleRaceOneWay) \
    X(std::string, maximumDistanceInSingleRaceTwoWay) \
    X(std::string, newHighScoreOneWayForEndless) \
    X(std::string, newHighScoreTwoWayForEndless) \
    X(std::string, newHighScoreForChallengeMode) \
    X(std::string, numberOfGameLaunches) \
    X(std::string, bundleCode) \
    X(std::string, userClaimedCashForAchievements) \
    X(std::string, achievementsLockStatus) \
    X(std::string, carStanceValue) \
    X(std::string, carBottomLight) \
    X(std::string, careerRaceModeLevelStatus) \
    X(float, multiplayerBestTime) \
    X(int, onboardingInstructionMoneyClaimed) \
    X(int, rateUsLevel)

namespace game {

// A plain record; numbers start at 0 and texts empty.
struct JSONConstants {
// The braces value-initialise each member; without them the int and float members would start with
// indeterminate values.
#define JSON_CONSTANTS_DECLARE(type, name) type name{};
    // Renaming a row also renames its JSON key, so text saved under the old name no longer fills
    // that member and it stays at its default.
    JSON_CONSTANTS_FIELDS(JSON_CONSTANTS_DECLARE)
#undef JSON_CONSTANTS_DECLARE

    std::string ToJson() const;
    // Members that are missing or of the wrong type keep their defaults; nothing when the
    // text is not a JSON object.
    static std::optional<JSONConstants> FromJson(std::string_view text);

    // Compares member by member in list order. The strings must match character for character and
    // multiplayerBestTime exactly, without a tolerance.
    bool operator==(const JSONConstants&) const = default;
};

// The envelope a snapshot arrives in: `loadedUserData` holds the JSONConstants' JSON.
struct LoadUserData {
    // JSON held as a string inside JSON. An envelope can be read successfully while this text is
    // still no valid snapshot, since FromJson here does not look inside it.
    std::string loadedUserData;
    std::string ToJson() const;
    static std::optional<LoadUserData> FromJson(std::string_view text);
};

}  // namespace game
