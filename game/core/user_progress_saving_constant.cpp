#include "game/core/user_progress_saving_constant.h"

#include <cmath>

#include "engine/json/json_fields.h"
#include "engine/json/json_text.h"
#include "engine/json/json_writer.h"
#include "game/core/game_manager.h"

namespace game {

float RoundHalfToEven(float value) {
    const float down = std::floor(value);
    const float fraction = value - down;
    if (fraction > 0.5f) return down + 1;
    if (fraction < 0.5f) return down;
    return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

UserProgressSavingConstant UserProgressSavingConstant::Capture(const GameManager& gm) {
    UserProgressSavingConstant r;
    r.userScore = gm.userScore;
    r.userTravelledDistance = gm.userTravelledDistance;
    r.totalHighSpeedDuration = RoundHalfToEven(gm.totalHighSpeedDuration);
    r.oppositeDirection = RoundHalfToEven(gm.oppositeDirection);
    r.totalOvertakes = gm.totalOvertakes;
    r.oneWay = gm.oneWay ? OneWay : TwoWay;
    r.location = gm.userLastSelectedLocation;
    r.gameMode = gm.userLastSelectedGameMode;
    r.currentSurvivalTime = gm.currentSurvivalTime;
    return r;
}

std::string UserProgressSavingConstant::ToJson() const {
    return engine::JsonWriter()
        .Field("userScore", userScore)
        .Field("userTravelledDistance", userTravelledDistance)
        .Field("totalHighSpeedDuration", totalHighSpeedDuration)
        .Field("oppositeDirection", oppositeDirection)
        .Field("totalOvertakes", totalOvertakes)
        .Field("oneWay", oneWay)
        .Field("location", location)
        .Field("gameMode", gameMode)
        .Field("currentSurvivalTime", currentSurvivalTime)
        .Text();
}

namespace {

// Far beyond any real run, and well inside what the race's counters hold: a resumed road starts
// at distance x 1000 m, where a float still moves by a car's step; a score or time past these
// would stop growing or wrap.
constexpr float kMaxDistanceKm = 1000;
constexpr float kMaxSeconds = 100000;
constexpr int kMaxScore = 1000000000;
constexpr int kMaxOvertakes = 10000000;

bool Within(float value, float max) { return std::isfinite(value) && value >= 0 && value <= max; }
bool Within(int value, int max) { return value >= 0 && value <= max; }

// A member of another type is left at 0, as the record's serialiser does; a number its field
// cannot hold (1e39 for a float, 3.5 or 1e10 for an int) makes the record unusable.
template <class T>
bool Read(const nlohmann::json& doc, const char* name, T& out) {
    const auto member = doc.find(name);
    return engine::ReadField(doc, name, out) || member == doc.end() || !member->is_number();
}

}  // namespace

bool UserProgressSavingConstant::WithinRunBounds() const {
    return gameMode == Endless && location >= 0 && location < kLocationCount && (oneWay == OneWay || oneWay == TwoWay) &&
           Within(userScore, kMaxScore) && Within(totalOvertakes, kMaxOvertakes) &&
           Within(userTravelledDistance, kMaxDistanceKm) && Within(totalHighSpeedDuration, kMaxSeconds) &&
           Within(oppositeDirection, kMaxSeconds) && Within(currentSurvivalTime, kMaxSeconds);
}

std::optional<UserProgressSavingConstant> UserProgressSavingConstant::Parse(std::string_view json) {
    const nlohmann::json doc = engine::ParseOrNull(json);
    if (!doc.is_object()) return std::nullopt;
    UserProgressSavingConstant r;
    const bool fit = Read(doc, "userScore", r.userScore) && Read(doc, "userTravelledDistance", r.userTravelledDistance) &&
                     Read(doc, "totalHighSpeedDuration", r.totalHighSpeedDuration) &&
                     Read(doc, "oppositeDirection", r.oppositeDirection) && Read(doc, "totalOvertakes", r.totalOvertakes) &&
                     Read(doc, "oneWay", r.oneWay) && Read(doc, "location", r.location) &&
                     Read(doc, "gameMode", r.gameMode) && Read(doc, "currentSurvivalTime", r.currentSurvivalTime);
    if (!fit) return std::nullopt;
    if (!r.WithinRunBounds()) return std::nullopt;
    return r;
}

}  // namespace game
