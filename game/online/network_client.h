#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/online/socket_io_component.h"

namespace engine {
class SceneObject;
class Text;
}

namespace game {

// The online component. For now it holds what the rest of the game uses of it (the toast
// text, the blocker overlay and its text lines) and the connection side the socket client
// calls back into: the flags its threads share, the pause bookkeeping and the clean-up after
// a lost connection.
class NetworkClient : public SocketIOComponent {
public:
    static inline engine::Ref<NetworkClient> instance;
    std::string ToastMessage_String;

    engine::Ref<engine::SceneObject> blocker;
    engine::Ref<engine::Text> blocker_StatusText;
    engine::Ref<engine::Text> blocker_GameTips_Text;

    // The room's racers by slot, filled from their "spawn"; the own id is clientID.
    static inline std::string clientID;
    std::vector<std::string> userIDsArray;
    std::vector<bool> playerCompletedTheRaceArray;

    // The room's traffic layout from the server ("td" of "spawn" and "UpdateTrafficOrder").
    int totalTrafficVehicles = 0;
    float densitySpacing = 0;
    std::vector<int> trafficVehicleOrder, trafficVehicleLaneNumber;
    std::vector<float> trafficLaneMaxAccel, trafficVehicleMaxSpeedReachingDuration;

    // Shared with the socket thread.
    std::atomic<bool> dontReconnect{false};
    std::atomic<bool> applicationOnPaused{true};
    bool closingConnectionFromServer = false;

    engine::Event OnUserDisconnectedInLobby;
    engine::Event OnUserDisconnectedInGame;
    engine::Event OnUserDisconnectedInGameOver;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // The race scene's countdown is over: the car waits for the server's start (RaceReady).
    void CameToGameSceneCanStartTheRace();
    // The own finish: "RaceCompleted" with the run's result, then Finished.
    void SendGameResultData(float raceTime, float maxSpeed, int pointsEarned, float penaltyTime, bool cleanDrive,
                            int overtake);
    // The "RaceCompleted" record: points only in the global room.
    static std::string GameResultRecord(float raceTime, float maxSpeed, int points, float penaltyTime, bool cleanDrive,
                                        int overtake, bool globalRoom);
    // Marks the own slot finished after the result was sent.
    void MarkOwnRaceCompleted();

    // The connection's part of the clean-up after a lost connection, by the room state.
    void CleanTheObjectsInTheClient();
    // Hook for leaving a voice channel; there is no voice service.
    void DisconnectFromTheVoiceChannel() {}

private:
    void Toast(const char* text);
    void ShowBlocker(bool shown, const char* status);
};

}  // namespace game
