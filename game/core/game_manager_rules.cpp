// Small shared operations on the global state: setters, unlocked lists, achievements,
// multiplayer tips and points, the location bonus and the outside web requests.
#include <algorithm>
#include <charconv>

#include "engine/locale/localization.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/net/http.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/core/career_table.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/saturating_sum.h"
#include "game/core/stored_lists.h"
#include "game/core/text_writing_file.h"
#include "game/online/network_client.h"

namespace game {

namespace {

// Shared bounds check behind the setters below. An index that is negative or past the end is
// dropped silently, so a setter called with a bad car, location or mode changes nothing. The sign
// is tested before the cast, since a negative int turned into size_t would become a huge number.
template <class Array, class T>
void SetEntry(Array& array, int index, T value) {
    if (index >= 0 && size_t(index) < array.size()) array[size_t(index)] = value;
}

// Marks every entry locked, then opens the ones listed in `unlockedText`.
void OpenListed(const std::string& unlockedText, std::array<int, 12>& locked, std::vector<int>& list) {
    // Locking everything first makes the result depend on the text alone, so nothing opened for
    // the previously shown car stays open. With "2|5" listed, entries 2 and 5 end at 0 and the
    // other ten at 1.
    locked.fill(1);
    list = ParseIntList(unlockedText);
    // The list keeps numbers outside 0..11 as parsed, but SetEntry ignores them here.
    for (int i : list) SetEntry(locked, i, 0);
}

// A rating is a share of 100: above 100 counts as 100, and none (0, negative, not a number)
// keeps the table's value, since the car's gearing divides by its speed rating.
void SetRating(std::array<float, 15>& ratings, int car, float percentage) {
    // Written as a negated comparison because each comparison with NaN is false: `percentage <= 0`
    // would let NaN through to the table. An input of 130 is stored as 100, and -5 changes
    // nothing.
    if (!(percentage > 0)) return;
    SetEntry(ratings, car, std::min(percentage, 100.0f));
}

}  // namespace

void GameManager::SetCarSpeedPercentage(int car, float percentage) {
    // Car 12 ignores the caller's value and takes its own maximum, which still passes through the
    // limits in SetRating.
    if (car == 12) percentage = maxSpeedPercentage[12];
    SetRating(speedPercentage, car, percentage);
}
// Unlike the speed, brake and handling ratings, this value goes in as given, without the cap at
// 100 or the test for positive numbers.
void GameManager::SetInitialSpeedPercentage(int car, float p) { SetEntry(initSpeedPercentage, car, p); }
void GameManager::SetCarCurrentSpeedLvl(int car, int level) { SetEntry(currentSpeedUpgradLevel, car, level); }
void GameManager::SetCarBrakePercentage(int car, float p) { SetRating(brakePercentage, car, p); }
void GameManager::SetCarHandlingPercentage(int car, float p) { SetRating(handlingPercentage, car, p); }
void GameManager::SetCarCurrentHandlingLevel(int car, int level) { SetEntry(currentHandlingUpgradLevel, car, level); }
void GameManager::SetCarCurrentBrakeLevel(int car, int level) { SetEntry(currentBrakeUpgradLevel, car, level); }
void GameManager::SetCarSpeedFreeUpgradeLevel(int car, int level) { SetEntry(freeSpeedUpgrade, car, level); }
void GameManager::SetCarHandlingFreeUpgradeLevel(int car, int level) { SetEntry(freeHandlingUpgrade, car, level); }
void GameManager::SetCarBrakeFreeUpgradeLevel(int car, int level) { SetEntry(freeBrakeUpgrade, car, level); }
void GameManager::SetCarTestDrive(int car, int value) { SetEntry(rewardedTestDrive, car, value); }
void GameManager::SetCarAppliedColor(int car, int paint) { SetEntry(appliedColorId, car, paint); }
void GameManager::SetStanceSliderValue(int car, float value) { SetEntry(carStanceSliderValue, car, value); }
void GameManager::SetLightAppliedColor(int car, int light) { SetEntry(appliedLightId, car, light); }
void GameManager::SetLightOff(int car, int status) { SetEntry(lightsOff, car, status); }
void GameManager::SetCarAppliedWheelId(int car, int rim) { SetEntry(appliedWheelId, car, rim); }
void GameManager::SetCarLockStatus(int car, int status) { SetEntry(carLocked, car, status); }
void GameManager::CarNameBoard(int car, const std::string& text) { SetEntry(namePlate, car, text); }
// Replaces the whole list text of the car. The colorLocked flags change only when SetCarPaintIds
// is called for that car afterwards; rims work the same way through SetCarWheelIds.
void GameManager::SetUnlockColorsID(int car, const std::string& text) { SetEntry(unlockedColorId, car, text); }
void GameManager::SetUnlockWheelsID(int car, const std::string& text) { SetEntry(unlockedWheelId, car, text); }
void GameManager::SetUnlockedLightID(int car, const std::string& text) { SetEntry(unlockedLightId, car, text); }
void GameManager::SetLocationLockStatus(int location, int status) { SetEntry(locationLocked, location, status); }
void GameManager::SetLocationTrialStatus(int location, int status) { SetEntry(locationTrialStatus, location, status); }
void GameManager::SetGameModeLockStatus(int mode, int status) { SetEntry(gameModeLocked, mode, status); }
void GameManager::SetGameModeTrialStatus(int index, int status) { SetEntry(gameModeTrialStatus, index, status); }
void GameManager::SetLastSelectedWay(int mode, int way) { SetEntry(lastSelectedWay, mode, way); }
// Stores the score without comparing it with the old one, so the caller decides whether it is a
// record. The two-way, challenge and distance setters below behave alike.
void GameManager::SetGameModeHighestScoreOneWay(int location, int score) {
    SetEntry(newHighScoreOneWayForEndless, location, score);
}
void GameManager::SetGameModeHighestScoreTwoWay(int location, int score) {
    SetEntry(newHighScoreTwoWayForEndless, location, score);
}
void GameManager::SetChallengeModeHighScore(int challenge, int score) {
    SetEntry(newHighScoreForChallengeMode, challenge, score);
}
void GameManager::SetChallengeModeUnlocked(int challenge, int status) { SetEntry(careerStatusLocked, challenge, status); }
void GameManager::SetLongestDistanceTravelledInOneWay(int location, float d) { SetEntry(longestDistanceInOneWay, location, d); }
void GameManager::SetLongestDistanceTravelledInTwoWay(int location, float d) { SetEntry(longestDistanceInTwoWay, location, d); }
void GameManager::SetMaximumDistanceTravelledInSingleRaceOneWay(int location, float d) {
    SetEntry(maximumDistanceInSingleRaceOneWay, location, d);
}
void GameManager::SetMaximumDistanceTravelledInSingleRaceTwoWay(int location, float d) {
    SetEntry(maximumDistanceInSingleRaceTwoWay, location, d);
}

std::string GameManager::GetCarName(int car) const {
    return car >= 0 && car < kCarCount ? carName[size_t(car)] : std::string();
}

float GameManager::GetCarSpeedPercentage(int car) const {
    return car >= 0 && car < kCarCount ? speedPercentage[size_t(car)] : 0.0f;
}

// Reads the flags of whichever car was last passed to SetCarWheelIds, as wheelLocked is shared by
// all cars. A rim outside 0..11 is reported as not locked.
bool GameManager::IsWheelLocked(int rim) const {
    return rim >= 0 && rim <= 11 && wheelLocked[size_t(rim)] == 1;
}

void GameManager::SetCarPaintLockStatus(int car, int paint) {
    if (car < 0 || car >= kCarCount) return;
    // Unlocks the paint in the text only: "1|4" with paint 7 becomes "1|4|7". colorLocked follows
    // at the next SetCarPaintIds, and this method writes nothing to the prefs.
    unlockedColorId[size_t(car)] += "|" + std::to_string(paint);
}

void GameManager::SetCarWheelLockStatus(int car, int rim) {
    if (car < 0 || car >= kCarCount) return;
    unlockedWheelId[size_t(car)] += "|" + std::to_string(rim);
}

void GameManager::SetCarPaintIds(int car) {
    if (car < 0 || car >= kCarCount) return;
    // colorLocked and ulColors describe one car at a time, so this must run again after a change
    // of car or of its unlocked text.
    OpenListed(unlockedColorId[size_t(car)], colorLocked, ulColors);
}

void GameManager::SetCarWheelIds(int car) {
    if (car < 0 || car >= kCarCount) return;
    OpenListed(unlockedWheelId[size_t(car)], wheelLocked, ulWheels);
}

void GameManager::SetPlayerHasUnSyncedProgress(int stat) {
    // The flag in memory folds each nonzero stat into true, while the pref keeps the number
    // itself.
    playerHasUnSyncedGameProgress = stat != 0;
    engine::Prefs::Get().SetInt("HUSP", stat);
}

void GameManager::SetKeyForString(const std::string& newKey) {
    if (!stringReference) return;
    // Dropping the old handler first keeps a single subscription however often the key changes;
    // otherwise UpdateString would run once for each past call.
    if (stringToken_) stringReference->Unsubscribe(stringToken_);
    stringReference->SetArguments({this});
    stringReference->SetKey(newKey);
    // The callback holds a raw `this`, so the token must be kept for OnDisable to end the
    // subscription. A token of 0 stands for no subscription.
    stringToken_ = stringReference->Subscribe([this](const std::string& text) { UpdateString(text); });
}

void GameManager::SetStringValues(const std::string& value) {
    // Stored before the refresh because SetKeyForString gave this object to the string as its
    // argument, and a refresh must find the new value here.
    stringValues = value;
    if (stringReference) stringReference->RefreshString();
}

void GameManager::OnDisable() {
    if (stringReference && stringToken_) stringReference->Unsubscribe(stringToken_);
    // Clearing the token stops a second OnDisable, or a later SetKeyForString, from unsubscribing
    // the same handler twice.
    stringToken_ = 0;
}

void GameManager::TotalAchivementCompleted() {
    achievementsCompletedCount = SaturatingAdd(achievementsCompletedCount, 1);
    // The handler stores the count when it exists; without it the count goes straight to the
    // prefs, so progress made that early is kept too.
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetAchievementCompletedCount(achievementsCompletedCount);
    else engine::Prefs::Get().SetInt("ACC", achievementsCompletedCount);
    // Entry 32 is the award for finishing the others. It opens once the count reaches the total,
    // and the test for 0 makes this happen a single time, so later calls can't add 32 to the cash
    // list again. Using >= still grants it when the count is already past the total.
    if (achievementsCompletedCount >= totalAchievements && achievementLockStatusArray[32] == 0) {
        achievementLockStatusArray[32] = 1;
        engine::Prefs::Get().SetString("ALS", JoinIntList(achievementLockStatusArray));
        // Both lists are changed in memory and written in full, so the unlocked state and the
        // pending cash reward survive a restart together.
        achievementsForCashList.push_back(32);
        engine::Prefs::Get().SetString("ACFC", JoinIntList(achievementsForCashList));
    }
}

void GameManager::GameTipsTextAssign() {
    // The counter cycles through 0..34: after 34 the next race gives 35, which wraps to 0 and
    // starts again with the first band.
    int counter = numberOfMultiplayerRacesPlayedForGameTips + 1;
    if (counter >= 35) counter = 0;
    numberOfMultiplayerRacesPlayedForGameTips = counter;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetTotalNumberOfRacesInMultiplayerForGameTips(counter);
    // Bands of the counter and the tips each band draws from: first tip, number of tips.
    struct Band { int upTo, first, count; };
    // Bands are sorted by upTo and the first one that reaches the counter wins, so their order
    // matters. Counter 12 passes 4 and 9, stops at 14 and draws from the tips starting at 4. The
    // last upTo must stay at 34, the highest counter, or some races would fall through to tip 0.
    static constexpr Band kBands[] = {{4, 0, 2}, {9, 2, 2}, {14, 4, 3}, {20, 7, 2}, {29, 9, 3}, {34, 12, 3}};
    int index = 0;
    for (const Band& b : kBands)
        if (counter <= b.upTo) {
            index = b.first + engine::Random::Range(0, b.count);
            break;
        }
    // The counter has already moved on, so a race without this label on screen still counts
    // towards the next band.
    if (NetworkClient::instance && NetworkClient::instance->blocker_GameTips_Text)
        NetworkClient::instance->blocker_GameTips_Text->text = LocalizedMultiplayerTip(index);
}

// The tip in the current language; the built-in English one while the tables lack it.
std::string GameManager::LocalizedMultiplayerTip(int index) const {
    // One title key per tip, by the same index as the tip texts: tip 5 pairs "mp_tip_5" with
    // "mp_tip_title_friends". The index isn't checked, so callers must pass one inside the table.
    static constexpr const char* kTitleKeys[] = {
        "mp_tip_title_crash", "mp_tip_title_crash", "mp_tip_title_performance", "mp_tip_title_performance",
        "mp_tip_title_friends", "mp_tip_title_friends", "mp_tip_title_friends", "mp_tip_title_friends",
        "mp_tip_title_leaderboard", "mp_tip_title_leaderboard", "mp_tip_title_private", "mp_tip_title_private",
        "mp_tip_title_private", "mp_tip_title_cars", "mp_tip_title_cars", "mp_tip_title_cars"};
    // Stops the build when a tip is added to one table and not to the other, which would otherwise
    // read past the end.
    static_assert(std::size(kTitleKeys) == std::tuple_size_v<decltype(multiplayerGameTipsString)>);
    const std::string textKey = "mp_tip_" + std::to_string(index);
    const engine::Localization& tables = engine::Localization::Get();
    const std::string text = tables.Get(textKey);
    // A lookup that hands back its own key means the tables have no such text. The built-in string
    // is then returned whole, with no localized title mixed in.
    if (text == textKey) return multiplayerGameTipsString[size_t(index)];
    return MultiplayerTip(tables.Get(kTitleKeys[index]).c_str(), text.c_str());
}

void GameManager::CalculateTheMultiplayerPoints() {
    // A clean drive adds a flat 50 on top of one point per overtake: 30 overtakes give 80 points,
    // or 30 without it.
    pointsEarnedInMultiplayer = multiplayerCleanDrive ? totalOvertakes + 50 : totalOvertakes;
}

int GameManager::LocationBonus(int currentCash) {
    // Tenths of the cash by location number, so location 4 pays half and location 0 nothing.
    static constexpr int kFactor[kLocationCount] = {0, 1, 2, 3, 5};
    const int location = userLastSelectedLocation;
    const int factor = location >= 0 && location < kLocationCount ? kFactor[location] : 0;
    // The product is taken in 64 bits because five times a large cash amount can exceed an int;
    // after the division by 10 it fits again. Location 3 with 1250 cash gives 3 * 1250 / 10 = 375,
    // and fractions are dropped.
    bonusCashForPreviousGameProgress = int(int64_t(factor) * currentCash / 10);
    return bonusCashForPreviousGameProgress;
}

void GameManager::OfferWall_AddCash(int cash) {
    if (TextWritingFile::instance) TextWritingFile::instance->LogIntoTheExternalTextFile(cash, "OfferWall_AddCash");
    // Lives until the method returns, so the coin write and the unsynced flag both happen within
    // its scope.
    engine::PrefsGroup group;
    userCoins = SaturatingAdd(userCoins, cash);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetUserCoins(userCoins);
    canUpdateUserCoins = true;
    // Comes after the new balance is set, so the progress marked as unsynced already includes this
    // cash.
    SetPlayerHasUnSyncedProgress(1);
}

engine::Routine GameManager::SyncPlayerProgressToServer() { co_await engine::WaitForSeconds{0.5f}; }

engine::Routine GameManager::CheckGoogleForInternetConnectivity() {
    auto request = engine::Http::Get().PostForm(googleURL, {{"key", "value"}}, kWebRequestTimeout);
    co_await request;
    userOnline = true;
    // Started as a routine of its own instead of being awaited, so this one ends without waiting
    // for the log's answer.
    if (sendChallengeDataToPHP == 1) StartRoutine(SendChallengeDataToPHPForLogging());
}

// Logs one challenge attempt in two steps tied together by a server id. A post with status 0 asks
// for the id and keeps it in challengeIdFromServer; a later post with another status sends that id
// back and then clears it. The status 0 post therefore has to come first.
engine::Routine GameManager::SendChallengeDataToPHPForLogging() {
    androidID = engine::Device::Get().uniqueId();
    engine::FormFields form;
    form.emplace_back("userUniqueId", engine::Prefs::Get().HasKey("UUID") ? std::to_string(engine::Prefs::Get().GetInt("UUID")) : "");
    form.emplace_back("androidId", androidID);
    form.emplace_back("carUsed", std::to_string(userLastSelectedCar));
    form.emplace_back("challengeLevel", std::to_string(challengeId));
    form.emplace_back("challengeStatus", std::to_string(challengeStatus));
    // UTC seconds, so the stamp doesn't depend on the time zone of the device.
    form.emplace_back("tstamp", std::to_string(engine::Runtime::Current().clock().UtcNow().ToEpochSeconds()));
    if (challengeStatus != 0) form.emplace_back("challengeId", challengeIdFromServer);
    challengeDataUrl = apiUrl + "challengeData.php";
    // A log that never answers must not hold its routine for the rest of the run.
    auto request = engine::Http::Get().PostForm(challengeDataUrl, form, kWebRequestTimeout);
    co_await request;
    const engine::HttpResult& result = request->result();
    if (result.kind == engine::HttpResult::Kind::Success) {
        ServerResponse answer;
        // Parsed into a local first, so a body that can't be read leaves the last good response in
        // place.
        if (ServerResponse::Read(result.body, answer)) {
            challengeDataResponse = answer;
            // The id is taken only from an answer with status "S", and only while the attempt is
            // still at status 0.
            if (answer.status == "S" && challengeStatus == 0) challengeIdFromServer = answer.challengeId;
        }
    }
    // Cleared whether or not the post succeeded, so the next attempt can't be logged under this
    // one's id.
    if (challengeStatus != 0) challengeIdFromServer = "";
}

}  // namespace game

namespace game {

void GameManager::SetCareerRaceModeParameters() {
    const int level = careerRaceModeLevelNumber;
    // A level outside the table keeps the previous distance.
    if (level < 0 || level >= kCareerLevelCount) return;
    careerRaceModeDistance = CareerLevelDistance(level);
}

// Worked out anew on each call from the current level and car, so a change of either shows at the
// next call with nothing to refresh.
int GameManager::GetCareerModeDifficultyValue() const { return CareerStars(careerRaceModeLevelNumber, userLastSelectedCar); }

}  // namespace game
