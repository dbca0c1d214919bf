// The race scene's reports to the room: ready after the countdown, and the own finish.
#include "engine/core/scene_object.h"
#include "engine/json/json_writer.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/types.h"
#include "game/online/network_client.h"

namespace game {

namespace {

std::string LobbyStateRecord(PlayerNetState state) { return engine::JsonWriter().Field("l", int(state)).Text(); }

}  // namespace

void NetworkClient::CameToGameSceneCanStartTheRace() {
    if (IsConnected()) ShowBlocker(true, "blocker_get_ready");
    else if (blocker) blocker->SetActive(true);
    Emit("ChangeLobbyState", LobbyStateRecord(PlayerNetState::RaceReady));
}

std::string NetworkClient::GameResultRecord(float raceTime, float maxSpeed, int points, float penaltyTime,
                                            bool cleanDrive, int overtake, bool globalRoom) {
    return engine::JsonWriter()
        .Field("rt", raceTime)
        .Field("m", maxSpeed)
        .Field("p", globalRoom ? points : 0)
        .Field("pt", penaltyTime)
        .Field("c", cleanDrive ? "Y" : "N")
        .Field("o", overtake)
        .Text();
}

void NetworkClient::SendGameResultData(float raceTime, float maxSpeed, int pointsEarned, float penaltyTime,
                                       bool cleanDrive, int overtake) {
    const bool global = GameManager::instance && GameManager::instance->inGlobalRoom;
    Emit("RaceCompleted", GameResultRecord(raceTime, maxSpeed, pointsEarned, penaltyTime, cleanDrive, overtake, global));
    Emit("ChangeLobbyState", LobbyStateRecord(PlayerNetState::Finished));
}

void NetworkClient::MarkOwnRaceCompleted() {
    for (size_t slot = 0; slot < userIDsArray.size() && slot < playerCompletedTheRaceArray.size(); ++slot)
        if (userIDsArray[slot] == clientID) playerCompletedTheRaceArray[slot] = true;
}

}  // namespace game
