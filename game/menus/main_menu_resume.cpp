// The landing screen's offer to resume an interrupted endless run, with its cash estimate.
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/locale/localization.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/pref_keys.h"
#include "game/menus/main_menu.h"

namespace game {

namespace {

constexpr int kSnow = 4, kMountainNight = 3;
// The race scene of each location, in LocationId order.
constexpr const char* kRaceScenes[] = {"Green_Highway", "City_Highway", "MountainDay_Highway", "MountainNight_Highway",
                                       "Snow_Highway"};
constexpr int kLocations = int(std::size(kRaceScenes));

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// Whole cash from a single-precision product, as the race counts it: 0.15 km reads 16.
int Ceil(float value) { return int(std::ceil(value)); }

}  // namespace

engine::Routine MainMenu::LookForUnFinishedUserProgress() {
    co_await engine::WaitForSeconds{1};
    const GameManager& gm = *GameManager::instance;
    if (!gm.userHadPreviousDiscontinuedGame) co_return;
    const auto record = UserProgressSavingConstant::Parse(gm.playerUnFinishedProgressString);
    if (!record) co_return;
    playerUnFinishedData = *record;
    if (previousProgressPanel) previousProgressPanel->SetActive(true);
    CalculateEarnedCash();
    SetText(previousEarnedCash_Text, std::to_string(totalCashEarnedInThisRace));
    SetText(previousScore_Text, std::to_string(playerUnFinishedData.userScore));
    SetText(previousOvertakes_Text, std::to_string(playerUnFinishedData.totalOvertakes));
    SetText(previousDistanceTravelled_Text,
            engine::Localization::Get().Fixed(playerUnFinishedData.userTravelledDistance, 2) + " Km");
}

void MainMenu::CalculateEarnedCash() {
    UserProgressSavingConstant& run = playerUnFinishedData;
    if (run.oneWay == 0) run.oppositeDirection = 0;
    const float distance = run.userTravelledDistance * 100.0f;
    totalDistanceCash = Ceil(distance);
    highSpeedSecondsCash = Ceil(run.totalHighSpeedDuration) * 15;
    oppositeDirectionSecondsCash = Ceil(run.oppositeDirection) * 15;
    totalOvertakesCash = run.totalOvertakes * 25;
    const int sum = totalDistanceCash + highSpeedSecondsCash + oppositeDirectionSecondsCash + totalOvertakesCash;
    totalCashEarnedInThisRace = sum;
    bonusCashForPreviousGameProgress = LocationBonus(sum);
    totalCashEarnedInThisRace = sum + bonusCashForPreviousGameProgress;
}

// Snow pays half again; the other locations a tenth per step from Green.
int MainMenu::LocationBonus(int cash) const {
    const int factor = playerUnFinishedData.location == kSnow ? 5 : playerUnFinishedData.location;
    return factor * cash / 10;
}

// The race reads the rest of the record when it starts, and clears it when the run ends.
void MainMenu::YesIAmInForThePreviousProgressedGame() {
    GameManager& gm = *GameManager::instance;
    const UserProgressSavingConstant& run = playerUnFinishedData;
    // A record of no known location can never be resumed: it goes, and the screen stays as it is.
    if (run.location < 0 || run.location >= kLocations) {
        NoIAmNotReadyToTakePreviousProgressedGame();
        return;
    }
    gm.gameStartInitialZPos = run.userTravelledDistance * 1000;
    gm.userTravelledDistance = run.userTravelledDistance;
    gm.totalOvertakes = run.totalOvertakes;
    gm.oneWay = run.oneWay == 0;
    gm.userLastSelectedLocation = run.location;
    gm.userLastSelectedGameMode = run.gameMode;
    engine::Tweens::KillAll();
    gm.currentScene = SceneName::GameScene;
    gm.nightMode = run.location == kMountainNight ? 1 : 0;
    if (loadSceneController) loadSceneController->LoadLevel(kRaceScenes[size_t(run.location)]);
}

void MainMenu::NoIAmNotReadyToTakePreviousProgressedGame() {
    GameManager& gm = *GameManager::instance;
    gm.userHadPreviousDiscontinuedGame = false;
    gm.playerUnFinishedProgressString.clear();
    gm.gameStartInitialZPos = 0;
    engine::PrefsGroup group;
    keys::PUFP.Store(std::string());
    keys::UHPDG.Store(0);
    if (previousProgressPanel) previousProgressPanel->SetActive(false);
}

}  // namespace game
