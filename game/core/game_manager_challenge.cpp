/*
 * Copies the table row of the current challenge into the game manager's race settings. One method
 * does it: it looks the row up by challengeId, copies the settings shared by all types, then uses
 * the type to pick which goal fields to fill. Goal fields of other types keep what an earlier
 * challenge left there, so readers must check typeOfChallenge first.
 */
#include "game/core/challenge_table.h"
#include "game/core/game_manager.h"

namespace game {

void GameManager::SetChallengeModeParameters() {
    const ChallengeRow* row = ChallengeRowOf(challengeId);
    // An id without a row leaves the previous challenge's settings untouched.
    if (!row) return;
    typeOfChallenge = row->type;
    challengeModeLocation = ChallengeLocation(challengeId);
    nightMode = challengeModeLocation == MountainNight ? 1 : 0;
    oneWay = row->oneWay;
    challengeModeTimer = row->timer;
    if (row->type != ChallengeTypes::ReachFinishLine) timeAllotedforChallenge = row->timer;
    switch (row->type) {
    case ChallengeTypes::ReachFinishLine: {
        // One entry more than there are checkpoints: 3 checkpoints copy 4 times and 4 distances.
        // The row's arrays must hold at least that many.
        const size_t entries = size_t(row->checkpoints) + 1;
        challengeDistance = row->distance;
        challengeModeCheckPoints = row->checkpoints;
        checkPointsTimingsArray.assign(row->times.begin(), row->times.begin() + entries);
        checkPointsDistanceArray.assign(row->km.begin(), row->km.begin() + entries);
        break;
    }
    case ChallengeTypes::DriveDistance:
    case ChallengeTypes::CleanDrive: challengeDistance = row->distance; break;
    case ChallengeTypes::OverTake: challengeMaxOvertakes = int(row->target); break;
    case ChallengeTypes::HighSpeed:
        challengeHighSpeedToMaintain = row->target;
        challengeHighSpeedTime = row->seconds;
        break;
    case ChallengeTypes::DriveOppositeLane:
        challengeHighSpeedToMaintain = row->target;
        challengeOppositeLaneHighSpeedTime = row->seconds;
        break;
    case ChallengeTypes::MaxCombo: challengeMaxCombo = int(row->target); break;
    case ChallengeTypes::MinMaxSpeed:
        challengeMinimumSpeedToMaintain = row->target;
        challengeMaximumSpeedToMaintain = row->maxSpeed;
        minMaxSpeedMaitainChallengeTime = row->seconds;
        break;
    case ChallengeTypes::CrossFinishLine:
        challengeDistance = row->distance;
        challengeFinishLineSpeed = row->target;
        break;
    case ChallengeTypes::Empty: break;
    }
    // A row without a mark of its own keeps the current HIGH_SPEED_MARK.
    if (row->mark != ChallengeRow::kMarkNotWritten) HIGH_SPEED_MARK = row->mark;
}

}  // namespace game
