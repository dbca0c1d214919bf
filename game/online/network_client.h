#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/online/server_records.h"
#include "game/online/socket_io_component.h"

namespace engine {
class Button;
class HttpRequest;
class SceneObject;
class Text;
class Transform;
}

namespace game {

class LoadSceneController;

// The online component: the game server's HTTP requests and what their answers change, the
// socket connection's life (connect, authenticate, register, the connect watchdog, the
// clean-up after a lost connection by the room state, the voluntary close), the shared
// blocker overlay and the room tables its socket client fills.
class NetworkClient : public SocketIOComponent {
public:
    static inline engine::Ref<NetworkClient> instance;
    // The HTTP API's base, ending in "/": each endpoint's name is appended as the whole path.
    std::string multiplayerNodeURL = "https://127.0.0.1:3000/";
    // The small file fetched to learn whether the network answers; only a non-empty body counts.
    std::string connectivityCheckURL = "https://127.0.0.1:3000/connectivity.json";
    std::string ToastMessage_String;
    float requestTimeout = 25;  // s, the limit of every request to the HTTP API

    engine::Ref<engine::SceneObject> blocker;
    engine::Ref<engine::Text> blocker_StatusText;
    engine::Ref<engine::Text> blocker_GameTips_Text;
    engine::Ref<engine::SceneObject> exit_btn_GO;
    engine::Ref<engine::Button> exit_btn;
    engine::Ref<engine::Transform> networkContainer;
    engine::Ref<LoadSceneController> loadSceneController;
    engine::Ref<engine::SceneObject> previewSlotMoveToTopLayer_GO;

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
    // Main thread only: the "open" handler runs in the drain.
    bool sentAuthToken = false;
    bool invalidSocketAuthFromUser = false;
    bool closingConnectionFromServer = false;
    bool AttemptedToConnectToMultiplayerServer = false;
    float AttemptedToConnectToMultiplayerServerTime = 0;
    float lobbyInteractedTime = 0;
    bool networkEssentialsinitialized = false;
    bool userInterestedInVoice = false;

    // Kept from the answers.
    Root leaderBoardData;
    PWeekWin previousWeekToppers;
    std::string msgString;
    // Whether the last failed multiplayer configuration request already told the player.
    bool multiplayerConfigFailureToasted = false;

    // Connection events.
    engine::Event OnInvalidTokenAccessFromServer;
    engine::Event OnCanJoinInGlobalRoom;
    engine::Event OnUserDisconnectedInLobby;
    engine::Event OnUserDisconnectedInGame;
    engine::Event OnUserDisconnectedInGameOver;
    // Request events.
    engine::Event OnForcedUpdate;
    engine::Event OnMaintenanceMode;
    engine::Event OnErrorFromServer;
    engine::Event OnUserHasAccount;
    engine::Event OnUserHasUnclaimedCash;
    engine::Event OnLobbyPosterInfoReceived;
    engine::Event OnVerificationCodeSent;
    engine::Event OnInvalidMailID;
    engine::Event OnCodeVerifiedSuccessfully;
    engine::Event OnInvalidOTP;
    engine::Event OnUserUniqueNameSetted;
    // "update_profile" refused: its message is in msgString.
    engine::Event OnUserUniqueNameRefused;
    engine::Event OnCurrentLBDataLoaded;
    engine::Event OnPreviousLBDataLoaded;
    engine::Event OnCloseClaimCash;
    engine::Event OnMultiplayerConfigDataReceived;
    engine::Event OnErrorReceivingMultiplayerConfigData;

    NetworkClient();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Connection (network_client.cpp).
    void Initialize();
    void SetUpEvents();
    void ConnectToTheServer();
    void CloseTheConnectionToTheServer();
    void CleanTheObjectsInTheClient();
    void DestroyTheObjectsInTheNetworkContainer();
    void ExitGame();
    void SendAuthTokenToServer();
    // Hook for leaving a voice channel; there is no voice service.
    void DisconnectFromTheVoiceChannel() {}
    void ResetTheNetworkEssentials() { networkEssentialsinitialized = false; }

    // Requests (network_client_requests.cpp): started by their callers on this component.
    engine::Routine MultiplayerFirstPingToTheServer();
    engine::Routine SendEmailForVerification();
    engine::Routine VerifyOTP();
    engine::Routine UserUniqueName();
    engine::Routine GetMultiplayerConfigData();
    engine::Routine GetLeaderBoardData(int weekId, int currentWeek);
    engine::Routine ClaimUnclaimedMultiplayerCash();
    engine::Routine LoadPlayerProgressFromServer();
    engine::Routine SavePlayerGameProgressToServer();

    // A failed multiplayer configuration as its screens show it: the blocker goes, and the
    // player is told once (the request itself tells of network and HTTP failures).
    void ShowMultiplayerConfigFailure();
    // Shows or hides the blocker with a status line (null keeps it) and an empty tip line.
    // The status is a text-table key, shown in the current language.
    void ShowBlocker(bool shown, const char* statusKey);
    void Toast(const std::string& text);
    // Toasts a text-table key in the current language.
    void ToastKey(const char* key);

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

private:
    void OnOpen();
    void OnSocketAuth(const SocketIOEvent& e);
    void OnRegister(const SocketIOEvent& e);
    void ConnectWatchdog();
    // Posts `record` as the form field "data" to the endpoint, with the requests' time-out.
    std::shared_ptr<engine::HttpRequest> Post(const char* endpoint, const std::string& record) const;
    // The forced-update and maintenance steps of an "S" answer: which of them stops the routine.
    enum class NoticeStop { None, ForcedUpdate, Maintenance };
    NoticeStop ForcedUpdateOrMaintenance(const ServerNotice& notice, bool maintenanceUnlessN);
    void RaiseNotice(engine::Event& notice);
    void StoreAvatarAndGender(int avatarIndex, const std::string& gender);

    bool authenticated_ = false;  // this connection's "socketauth" went out
};

// The persistent "Multiplayer_NetworkClient" with the blocker overlay, wired to `client`.
engine::SceneObject& BuildNetworkClient(NetworkClient& client);

}  // namespace game
