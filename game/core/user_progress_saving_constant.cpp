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

std::optional<UserProgressSavingConstant> UserProgressSavingConstant::Parse(std::string_view json) {
    const nlohmann::json doc = engine::ParseOrNull(json);
    if (!doc.is_object()) return std::nullopt;
    UserProgressSavingConstant r;
    engine::ReadField(doc, "userScore", r.userScore);
    engine::ReadField(doc, "userTravelledDistance", r.userTravelledDistance);
    engine::ReadField(doc, "totalHighSpeedDuration", r.totalHighSpeedDuration);
    engine::ReadField(doc, "oppositeDirection", r.oppositeDirection);
    engine::ReadField(doc, "totalOvertakes", r.totalOvertakes);
    engine::ReadField(doc, "oneWay", r.oneWay);
    engine::ReadField(doc, "location", r.location);
    engine::ReadField(doc, "gameMode", r.gameMode);
    engine::ReadField(doc, "currentSurvivalTime", r.currentSurvivalTime);
    if (r.location < 0 || r.location >= kLocationCount) return std::nullopt;
    if (r.gameMode < 0 || r.gameMode >= kGameModeCount) return std::nullopt;
    return r;
}

}  // namespace game
