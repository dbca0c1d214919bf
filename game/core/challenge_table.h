#pragma once
#include <array>

#include "game/core/types.h"

namespace game {

class GameManager;

// One challenge as the map offers it and the race rules read it. Which target fields mean
// something depends on the type; the others stay 0.
struct ChallengeRow {
    static constexpr int kMaxCheckpoints = 3;
    static constexpr float kMarkNotWritten = -1;

    ChallengeTypes type = ChallengeTypes::Empty;
    bool oneWay = true;
    float timer = 0;       // start of challengeModeTimer; the stated time too, except ReachFinishLine
    float distance = 0;    // km
    float target = 0;      // overtakes, combo, speed to hold, minimum speed or finish-line speed
    float maxSpeed = 0;    // MinMaxSpeed
    float seconds = 0;     // time to spend at speed
    float mark = 100;      // HIGH_SPEED_MARK, or kMarkNotWritten
    int checkpoints = 0;   // ReachFinishLine: intermediate checkpoints
    std::array<float, kMaxCheckpoints + 1> times{};  // start time, then the seconds each checkpoint adds
    std::array<float, kMaxCheckpoints + 1> km{};     // checkpoint distances, then the finish
};

// The row of a challenge, or nullptr outside 0..99.
const ChallengeRow* ChallengeRowOf(int challengeId);

// Location of a challenge: 20 per location in LocationId order.
inline int ChallengeLocation(int challengeId) { return challengeId / 20; }

// Cash paid on top of the race cash for winning the challenge: the first-win factor times the
// challenge number while it is not Completed, the replay cash once it is.
int ChallengeReward(const GameManager& gm, int challengeId);

}  // namespace game
