#pragma once
#include <string>

namespace game {

class GameManager;

// Unlocks an achievement slot that is still locked: stores the status list, queues its cash
// and counts it. A slot already unlocked, or outside the table, is left alone.
void UnlockAchievement(int id);

// The added reward of a won chase at `levelWon`, capped.
int ChaseWinAddition(const GameManager& gm, int levelWon);

// Cash as the screens write it: group separators, no decimals.
std::string GroupedCash(int cash);

}  // namespace game
