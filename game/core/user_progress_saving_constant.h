#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

class GameManager;

// The counters of an interrupted endless run, stored as JSON under "PUFP" while "UHPDG" is 1.
struct UserProgressSavingConstant {
    int userScore = 0;
    float userTravelledDistance = 0;
    float totalHighSpeedDuration = 0;  // whole seconds
    float oppositeDirection = 0;       // whole seconds
    int totalOvertakes = 0;
    int oneWay = 0;  // WayId: 0 one-way road, 1 two-way road
    int location = 0;
    int gameMode = 0;
    float currentSurvivalTime = 0;

    // The running race's counters; durations to whole seconds, halves to the even neighbour.
    static UserProgressSavingConstant Capture(const GameManager& gm);
    std::string ToJson() const;
    // Nothing for text that is not a record, or one that no endless run could have written
    // (see WithinRunBounds).
    static std::optional<UserProgressSavingConstant> Parse(std::string_view json);
    // Endless mode, a known location and road, and finite, non-negative counters within a run's
    // reach.
    bool WithinRunBounds() const;

    bool operator==(const UserProgressSavingConstant&) const = default;
};

// Nearest whole number; exactly halfway goes to the even one (2.5 -> 2, 3.5 -> 4).
float RoundHalfToEven(float value);

}  // namespace game
