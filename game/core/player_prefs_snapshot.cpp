// The progress snapshot: built from the live state, and applied to the store from a text.
#include <algorithm>

#include "game/core/career_table.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"
#include "game/core/stored_index_range.h"
#include "game/core/stored_list_pieces.h"
#include "game/core/stored_lists.h"

namespace game {

namespace k = keys;

namespace {

// For every car, the text stored under the per-car key or "0", joined by "-".
std::string CarList(const IndexedPrefKey& key, int cars) {
    // Keeps one place for every car, so positions still match car numbers after splitting. If car
    // 0 stores "A", car 1 nothing and car 2 "B", the result is "A-0-B"; with no cars it is empty.
    std::string out;
    for (int i = 0; i < cars; ++i) {
        if (i) out += '-';
        out += key.Exists(i) ? key.GetString(i) : std::string("0");
    }
    return out;
}

// A received index outside its table's range is not stored.
template <class Key>
bool InRange(const Key& key, int value) {
    // A key without a table range accepts any number; the range matters for keys whose value is
    // used as an index.
    const std::optional<StoredIndexRange> range = IndexRangeOf(key);
    return !range || range->Holds(value);
}

// Stores piece i of a list under its key when the piece exists and reads as the key's kind.
void StorePiece(const IndexedPrefKey& key, int index, const std::vector<std::string>& pieces, size_t i) {
    // A list shorter than the number of cars or locations is allowed: the rows past its end keep
    // what is stored.
    if (i >= pieces.size()) return;
    switch (key.kind) {
        case PrefKind::Int:
            // An unreadable or out-of-range number is dropped without a default, so the row keeps
            // its earlier value.
            if (auto v = ParseInt(pieces[i]); v && InRange(key, *v)) key.Store(index, *v);
            break;
        case PrefKind::Float:
            // Floats get no range test here. Where a limit applies, as with the stance, the load
            // enforces it when it reads the row.
            if (auto v = ParseFloat(pieces[i])) key.Store(index, *v);
            break;
        case PrefKind::Text: key.Store(index, std::string_view(pieces[i])); break;
    }
}

// Many single numbers travel as text in the snapshot. One that does not parse, or is out of range
// for its key, leaves the stored number in place.
void StoreIntText(const PrefKey& key, const std::string& text) {
    if (auto v = ParseInt(text); v && InRange(key, *v)) key.Store(*v);
}

// The float counterpart, used for the distance and survival totals; it checks that the text parses
// but not its range.
void StoreFloatText(const PrefKey& key, const std::string& text) {
    if (auto v = ParseFloat(text)) key.Store(*v);
}

// A snapshot's count, kept within the game's own table.
int Bound(int count, int tableSize) { return std::clamp(count, 0, tableSize); }

}  // namespace

// Only fills constantJSONObject; turning it into text and sending it is up to the caller. The live
// state should be loaded first, or the snapshot carries the defaults.
void PlayerPrefsHandler::SaveGameDataToConstants() {
    if (!GameManager::instance) return;
    const GameManager& gm = *GameManager::instance;
    const CONTROLLER& xp = CONTROLLER::Get();
    // Limits the car loops below to the compiled table: a negative count becomes 0 and a count
    // above kCarCount becomes kCarCount.
    const int cars = Bound(gm.totalNumberOfCars, kCarCount);
    JSONConstants& c = constantJSONObject;
    // Cash comes from the store, while most other values here come from the live fields.
    c.userCash = GetUserCoins();
    // The raw counts go into the snapshot; the apply steps clamp them to their own tables before
    // using them in a loop.
    c.totalNumberOfCars = gm.totalNumberOfCars;
    c.totalNumberOfLocations = gm.totalNumberOfLocations;
    c.totalNumberOfGameModes = gm.totalNumberOfGameModes;
    c.carsUnlocked = JoinIntList(gm.carLocked);
    // Wheels and colors are read from their stored rows, because each car has a text of its own
    // there. The apply side splits these two lists at "-".
    c.wheelsUnlocked = CarList(k::CarW, cars);
    c.colorsUnlocked = CarList(k::CarC, cars);
    c.carSpeedLevel = JoinIntList(gm.currentSpeedUpgradLevel);
    c.carHandlingLevel = JoinIntList(gm.currentHandlingUpgradLevel);
    c.carBrakeLevel = JoinIntList(gm.currentBrakeUpgradLevel);
    // Plates are free text, so they use the escaped join. It must stay paired with the
    // SplitEscaped call on the apply side.
    c.namePlate = JoinEscaped(gm.namePlate);
    c.speedPercentage = JoinFloatList(gm.speedPercentage);
    c.handlingPercentage = JoinFloatList(gm.handlingPercentage);
    c.brakePercentage = JoinFloatList(gm.brakePercentage);
    c.locationLockStatus = JoinIntList(gm.locationLocked);
    // Trial status for locations is indexed by location; the mode list below it is indexed from
    // Chase, and the apply step depends on that difference.
    c.locationTrialStatus = JoinIntList(gm.locationTrialStatus);
    c.gameModeTrialStatus = JoinIntList(gm.gameModeTrialStatus);
    c.carSpeedFreeUpgrade = JoinIntList(gm.freeSpeedUpgrade);
    c.carHandlingFreeUpgrade = JoinIntList(gm.freeHandlingUpgrade);
    c.carBrakeFreeUpgrade = JoinIntList(gm.freeBrakeUpgrade);
    c.carTestDrive = JoinIntList(gm.rewardedTestDrive);
    c.lastSelectedCarIndex = std::to_string(gm.userLastSelectedCar);
    // The same unlock array is also written to achievementsLockStatus further down, and that
    // second field is the one the apply step reads.
    c.achievementsUnlocked = JoinIntList(gm.achievementLockStatusArray);
    c.gameModeLocked = JoinIntList(gm.gameModeLocked);
    c.userCurrentXpLevelProgress = std::to_string(xp.userCurrentXpLevelProgress);
    // The names cross over here: this CONTROLLER score is stored under UTS when applied, while
    // userTotalScore below goes to UOAS.
    c.expScore = std::to_string(xp.userCurrentScore);
    c.lastCompletedLevelInChallengeMode = std::to_string(gm.lastCompletedLevelInChallengeMode);
    c.challengeModeLastUnlockedLevel = std::to_string(gm.challengeModeLastUnlockedLevel);
    c.careerStatusLocked = JoinIntList(gm.careerStatusLocked);
    c.chaseModeLevelNumber = std::to_string(gm.chaseModeLevelNumber);
    c.noRaces = std::to_string(gm.totalNumberofRaces);
    // Written as text by FloatText and read back with ParseFloat, so the two must agree on the
    // number format.
    c.totalKMRidden = FloatText(gm.totalDistanceTravelled);
    c.noOvertakes = std::to_string(gm.totalNumberOfOverTakes);
    c.maxSpeed = std::to_string(gm.userCarMaximumSpeedforPlayerProfile);
    c.maxSurvivalTime = FloatText(gm.maxSurvivalTimeForPlayerProfile);
    c.maxKMInSingleRace = FloatText(gm.highestDistanceTravelledInSingleRace);
    // Carried in the snapshot but not stored when it is applied; the load works the value out
    // again from the cars' lock rows.
    c.mostExpensiveCar = std::to_string(gm.mostExpensiveCar);
    c.userTotalScore = std::to_string(gm.totalScore);
    c.nextLevelScore = std::to_string(gm.nextLevelScore);
    c.GPGFN = std::to_string(gm.playGamesFileOpened);
    c.lastSelectedColor = JoinIntList(gm.appliedColorId);
    c.lastSelectedWheel = JoinIntList(gm.appliedWheelId);
    c.longestDistanceInOneWay = JoinFloatList(gm.longestDistanceInOneWay);
    c.longestDistanceInTwoWay = JoinFloatList(gm.longestDistanceInTwoWay);
    c.maximumDistanceInSingleRaceOneWay = JoinFloatList(gm.maximumDistanceInSingleRaceOneWay);
    c.maximumDistanceInSingleRaceTwoWay = JoinFloatList(gm.maximumDistanceInSingleRaceTwoWay);
    c.newHighScoreOneWayForEndless = JoinIntList(gm.newHighScoreOneWayForEndless);
    c.newHighScoreTwoWayForEndless = JoinIntList(gm.newHighScoreTwoWayForEndless);
    c.newHighScoreForChallengeMode = JoinIntList(gm.newHighScoreForChallengeMode);
    c.numberOfGameLaunches = std::to_string(gm.numberOfGameLaunches);
    c.bundleCode = gm.bundle;
    c.userClaimedCashForAchievements = JoinIntList(gm.userClaimedCashForAchievements);
    c.achievementsLockStatus = JoinIntList(gm.achievementLockStatusArray);
    c.carStanceValue = JoinFloatList(gm.carStanceSliderValue);
    c.carBottomLight = JoinIntList(gm.appliedLightId);
    c.careerRaceModeLevelStatus = JoinIntList(gm.careerRaceModeLocked);
    // Stays a number, unlike most statistics here. A value of 0 is skipped on the apply side.
    c.multiplayerBestTime = gm.multiplayerCompletedRaceBestTime;
    c.onboardingInstructionMoneyClaimed = gm.onboardingInstructionMoneyClaimed;
    // Level 1 of the rate-us prompt is not carried over.
    if (gm.rateUsLevelComplete != 1) c.rateUsLevel = gm.rateUsLevelComplete;
}

// Parses everything first, then stores, then loads. The live state is thus filled from the store
// by the same code as at start-up.
void PlayerPrefsHandler::LoadGameDataToConstantsAndPlayerPrefs(const std::string& receivedData) {
    if (receivedData.empty()) {
        CheckAndLoadPlayerPrefs();
        return;
    }
    // Without GameManager nothing is stored either, because the progress and indexed steps merge
    // with its arrays.
    if (!GameManager::instance) return;
    // A text that is not a snapshot changes nothing.
    const std::optional<LoadUserData> envelope = LoadUserData::FromJson(receivedData);
    // The envelope holds the snapshot as an inner text, so there are two parses. Both must succeed
    // before the first write, which prevents a half-applied snapshot.
    if (!envelope) return;
    const std::optional<JSONConstants> received = JSONConstants::FromJson(envelope->loadedUserData);
    if (!received) return;
    // From here on the received values replace the previous snapshot, including fields the last
    // build had filled.
    constantJSONObject = *received;
    GameManager& gm = *GameManager::instance;
    // These three steps must come before the load. In the other order the load would read the old
    // rows and the live state would lag behind the store.
    StoreSnapshotScalars(constantJSONObject);
    StoreSnapshotProgress(gm, constantJSONObject);
    StoreSnapshotIndexed(gm, constantJSONObject);
    CheckAndLoadPlayerPrefs();
    // Set only after a snapshot has been stored and loaded; the early returns above leave the flag
    // as it was.
    gm.canUpdateUserCoins = true;
}

void PlayerPrefsHandler::StoreSnapshotScalars(const JSONConstants& c) {
    // Cash is already a number in the snapshot, so it is stored without the text check the next
    // lines need.
    k::userCoins.Store(c.userCash);
    StoreIntText(k::GPGFN, c.GPGFN);
    // The range test here uses the table; the load then tests the selection again against the car
    // count of the running game.
    StoreIntText(k::ULSC, c.lastSelectedCarIndex);
    StoreIntText(k::UCXPL, c.userCurrentXpLevelProgress);
    StoreIntText(k::UMS, c.nextLevelScore);
    // expScore holds CONTROLLER's current score, so it belongs under UTS and must not be swapped
    // with userTotalScore.
    StoreIntText(k::UTS, c.expScore);
    StoreIntText(k::MCSR, c.maxSpeed);
    StoreIntText(k::TNOT, c.noOvertakes);
    StoreIntText(k::LCCIC, c.lastCompletedLevelInChallengeMode);
    StoreIntText(k::LUCID, c.challengeModeLastUnlockedLevel);
    StoreFloatText(k::TDT, c.totalKMRidden);
    StoreFloatText(k::HDTISR, c.maxKMInSingleRace);
    StoreFloatText(k::MST, c.maxSurvivalTime);
    StoreIntText(k::UOAS, c.userTotalScore);
    StoreIntText(k::TNOR, c.noRaces);
    StoreIntText(k::CMLN, c.chaseModeLevelNumber);
    // The list is stored as received. Missing entries and values out of range are dealt with when
    // LoadPinStatusList reads it.
    k::CMULI.Store(std::string_view(c.careerStatusLocked));
    // The test keeps a snapshot without a multiplayer time from wiping out a stored one.
    if (c.multiplayerBestTime != 0) k::MultiplayerBestTimeCompleted.Store(c.multiplayerBestTime);
    k::OBIMC.Store(c.onboardingInstructionMoneyClaimed);
    k::RUL.Store(c.rateUsLevel);
}

void PlayerPrefsHandler::StoreSnapshotProgress(GameManager& gm, const JSONConstants& c) {
    // A snapshot without this list also leaves the stored claims and the pending list alone, so
    // the three stay consistent with each other.
    if (!c.achievementsLockStatus.empty()) {
        k::UCCFA.Store(std::string_view(c.userClaimedCashForAchievements));
        // Unlocking only: an achievement the game has already stays unlocked.
        std::array<int, kAchievementCount> received{};
        // The array starts at zero, so entries missing from a short list count as not unlocked and
        // have no effect on the merge.
        FillIntList(c.achievementsLockStatus, received);
        // Combines both sides: with 1, 0, 1 in the game and 0, 1, 0 received, the result is 1, 1,
        // 1.
        for (size_t i = 0; i < received.size(); ++i)
            if (received[i] == 1) gm.achievementLockStatusArray[i] = 1;
        // The load that follows filters claims out of this list, so entries from before the
        // snapshot must not remain in it.
        gm.achievementsForCashList.clear();
    }
    // Stores the merged array, not the received one. Without this row the later load would put the
    // old states back over the merge.
    k::ALS.Store(std::string_view(JoinIntList(gm.achievementLockStatusArray)));
    // The text is checked before it is stored, so a damaged career list leaves both the live list
    // and its row unchanged.
    if (auto list = ParseCareerList(c.careerRaceModeLevelStatus)) {
        gm.careerRaceModeLocked = *list;
        k::CareerRaceModeNumberOfLevelCompleted.Store(std::string_view(c.careerRaceModeLevelStatus));
    }
    StoreIntText(k::NOGL, c.numberOfGameLaunches);
}

void PlayerPrefsHandler::StoreSnapshotIndexed(GameManager& gm, const JSONConstants& c) {
    // The six lists are laid over the live arrays first and stored at the end of the method. A
    // short list of two entries changes locations 0 and 1, and the others keep the game's values.
    FillIntList(c.newHighScoreOneWayForEndless, gm.newHighScoreOneWayForEndless);
    FillIntList(c.newHighScoreTwoWayForEndless, gm.newHighScoreTwoWayForEndless);
    FillFloatList(c.longestDistanceInOneWay, gm.longestDistanceInOneWay);
    FillFloatList(c.longestDistanceInTwoWay, gm.longestDistanceInTwoWay);
    FillFloatList(c.maximumDistanceInSingleRaceOneWay, gm.maximumDistanceInSingleRaceOneWay);
    FillFloatList(c.maximumDistanceInSingleRaceTwoWay, gm.maximumDistanceInSingleRaceTwoWay);
    // Stored as one text without a merge; entries it lacks are left to the load's list fill.
    k::CMHS.Store(std::string_view(c.newHighScoreForChallengeMode));

    // An empty stance list means the snapshot brings none, and the stored stances remain.
    if (!c.carStanceValue.empty()) {
        const auto stances = SplitPieces(c.carStanceValue);
        // Covers the whole table and not the snapshot's car count; StorePiece skips cars the list
        // does not reach.
        for (int i = 0; i < kCarCount; ++i) StorePiece(k::CarStance, i, stances, size_t(i));
    }
    if (!c.carBottomLight.empty()) {
        const auto lights = SplitPieces(c.carBottomLight);
        // A piece of -1 leaves the car's stored light alone. An unreadable piece passes this test,
        // but StorePiece then rejects it.
        for (int i = 0; i < kCarCount && size_t(i) < lights.size(); ++i)
            if (ParseInt(lights[size_t(i)]) != -1) StorePiece(k::CarLSL, i, lights, size_t(i));
    }

    // Each list with the key it fills for every car, in the order they are stored.
    const std::pair<const IndexedPrefKey*, std::vector<std::string>> perCar[] = {
        {&k::CarL, SplitPieces(c.carsUnlocked)},
        {&k::CarC, SplitPieces(c.colorsUnlocked, '-')},
        {&k::CarW, SplitPieces(c.wheelsUnlocked, '-')},
        {&k::CarSP, SplitPieces(c.speedPercentage)},
        {&k::CarBP, SplitPieces(c.brakePercentage)},
        {&k::CarHP, SplitPieces(c.handlingPercentage)},
        {&k::CarSUL, SplitPieces(c.carSpeedLevel)},
        {&k::CarHUL, SplitPieces(c.carHandlingLevel)},
        {&k::CarBUL, SplitPieces(c.carBrakeLevel)},
        {&k::CarCNB, SplitEscaped(c.namePlate)},
        {&k::CarLSP, SplitPieces(c.lastSelectedColor)},
        {&k::CarLSW, SplitPieces(c.lastSelectedWheel)},
        {&k::CarSFU, SplitPieces(c.carSpeedFreeUpgrade)},
        {&k::CarHFU, SplitPieces(c.carHandlingFreeUpgrade)},
        {&k::CarBFU, SplitPieces(c.carBrakeFreeUpgrade)},
        {&k::CarTD, SplitPieces(c.carTestDrive)},
    };
    // The smaller of the snapshot's car count and the table decides how far this goes: a snapshot
    // with three cars touches cars 0 to 2, and later cars keep their rows.
    for (int i = 0; i < Bound(c.totalNumberOfCars, kCarCount); ++i)
        for (const auto& [key, pieces] : perCar) StorePiece(*key, i, pieces, size_t(i));

    // Split once before the loop, since every location picks its piece from the same two lists.
    const auto locks = SplitPieces(c.locationLockStatus);
    const auto trials = SplitPieces(c.locationTrialStatus);
    for (int l = 0; l < Bound(c.totalNumberOfLocations, kLocationCount); ++l) {
        StorePiece(k::LocationLockStatus, l, locks, size_t(l));
        StorePiece(k::LocationTrialStatus, l, trials, size_t(l));
    }
    const auto modeLocks = SplitPieces(c.gameModeLocked);
    const auto modeTrials = SplitPieces(c.gameModeTrialStatus);
    // The count also limits the trial rows: with three modes the loop ends at mode 2, so Chase is
    // stored and TimeTrial is not.
    for (int m = 0; m < Bound(c.totalNumberOfGameModes, kGameModeCount); ++m) {
        StorePiece(k::GameModeLockStatus, m, modeLocks, size_t(m));
        // The saved trial list starts at Chase, so the shift applies to the row and to the piece
        // alike: mode 3 takes piece 1 and stores it in row 1.
        if (m == Chase || m == TimeTrial) StorePiece(k::GameModeTrialStatus, m - Chase, modeTrials, size_t(m - Chase));
    }

    // Uses the full table instead of the snapshot's location count, because the merged arrays hold
    // a value for each location. The load afterwards reads these rows back into the same arrays.
    for (int l = 0; l < kLocationCount; ++l) {
        const size_t i = size_t(l);
        k::LIOWHS.Store(l, gm.newHighScoreOneWayForEndless[i]);
        k::LITWHS.Store(l, gm.newHighScoreTwoWayForEndless[i]);
        k::UTDIOW.Store(l, gm.longestDistanceInOneWay[i]);
        k::UTDITW.Store(l, gm.longestDistanceInTwoWay[i]);
        k::UTMDIOW.Store(l, gm.maximumDistanceInSingleRaceOneWay[i]);
        k::UTMDITW.Store(l, gm.maximumDistanceInSingleRaceTwoWay[i]);
    }
}

}  // namespace game
