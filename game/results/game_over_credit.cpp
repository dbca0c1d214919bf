// The race's cash credit. The whole credit is made and stored the moment the result opens, so
// that leaving during the tally (or the game being killed) never loses or splits it; the tally
// only shows it. Every mode but free ride is credited twice, as the 2x badge says; free ride
// once, and shows what it got.
#include <string>

#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"
#include "game/core/saturating_sum.h"
#include "game/core/text_writing_file.h"
#include "game/results/achievement_unlock.h"
#include "game/results/game_over.h"

namespace game {

namespace {

struct FirstCredit {
    bool made = false;
    int addition = 0;
    const char* label = "";
};

// The first credit's row for the finished race, tried in the result table's order.
FirstCredit FirstCreditOf(GameManager& gm, GameOver& screen) {
    switch (gm.userLastSelectedGameMode) {
        case GameModeId::Endless:
        case GameModeId::TimeTrial: return {true, 0, "Endless"};
        case GameModeId::Chase:
            if (gm.chaseModeReplayRace) return {true, 0, "Chase mode replay True"};
            if (gm.chaseFailed || gm.chaseTimedOut) return {true, 0, "Chase mode replay false & ChaseFailed"};
            // The level has not advanced yet here: it is the level just won.
            return {true, ChaseWinAddition(gm, gm.chaseModeLevelNumber), "Chase mode replay false & ChaseFailed false"};
        case GameModeId::Challenge:
            if (screen.missionSuccesfullyCompletedFirstTime) {
                screen.missionSuccesfullyCompletedFirstTime = false;
                return {true, gm.challengeSuccessfullCompleteCash * (gm.challengeId + 1),
                        "Challenge mode :: missionSuccesfullyCompletedFirstTime - true"};
            }
            if (screen.completedMissionReplay) {
                screen.completedMissionReplay = false;
                return {true, gm.challengeModeReplayedCash, "Challenge mode :: completedMissionReplay - true"};
            }
            if (gm.challengeFailed) gm.challengeFailed = false;
            return {true, 0, "Challenge mode :: ChallengeFailed"};
        default: return {};
    }
}

void LogEarning(int amount, const std::string& label) {
    if (TextWritingFile::instance) TextWritingFile::instance->LogIntoTheExternalTextFile(amount, label);
}

}  // namespace

void GameOver::CreditRaceCash() {
    GameManager& gm = *GameManager::instance;
    const FirstCredit first = FirstCreditOf(gm, *this);
    const int race = SaturatingAdd(gm.totalCashEarnedInThisRace, first.addition);
    firstCredit = first.made ? race : 0;
    creditedCash = SaturatingAdd(firstCredit, race);
    if (first.made) LogEarning(race, first.label);
    LogEarning(creditedCash, first.label);
    // One store of the final amount: a kill finds the cash before the race or the whole credit.
    gm.userCoins = SaturatingAdd(cashBeforeRace, creditedCash);
    keys::userCoins.Store(gm.userCoins);
    gm.totalCashEarnedInThisRace = creditedCash;
    gm.canUpdateUserCoins = true;
    gm.SetPlayerHasUnSyncedProgress(1);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SaveGameDataToConstants();
}

}  // namespace game
