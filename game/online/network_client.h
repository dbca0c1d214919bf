#pragma once
#include <array>
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/types.h"
#include "game/online/server_records.h"
#include "game/online/socket_io_component.h"

namespace engine {
class Button;
class HttpRequest;
struct HttpResult;
class SceneObject;
struct Template;
class Text;
class Transform;
}

namespace game {

class CarSettings;
class GameManager;
class LoadSceneController;
class NetworkIdentity;
struct SpawnRecord;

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

    // ---- room protocol: slot table, registries and the lobby's events (network_client_rooms*.cpp) ----
    std::vector<std::string> userNamesArray;
    std::vector<int> networkStatusCodeArray;  // 1 present, -1 empty or left
    std::vector<int> userlobbyStatesArray;    // PlayerNetState per slot, -1 empty
    std::map<std::string, engine::Ref<NetworkIdentity>> serverObjects;
    std::map<std::string, engine::Ref<CarSettings>> otherPlayersCarSettings;
    std::map<std::string, engine::Ref<engine::Transform>> otherPlayersCarBodyTransform;
    // The opponent's taunt object, its child "EmojiMultiplayer".
    std::map<std::string, engine::Ref<engine::SceneObject>> emojiMultiplayer;
    // Opponent motion, by id (the own id holds position, receive time and speed too).
    std::map<std::string, float> otherPlayersCarAccel, otherPlayersTargetAccel, otherPlayersSteerRawInput,
        otherPlayersSteerMultiplayer, otherPlayersAccel, otherPlayersMaxSpeedForCurrentGear,
        otherPlayersSpeedStability, otherPlayersPreviousPosX, otherPlayersPreviousPosY, otherPlayersPreviousPosZ,
        otherPlayersCurrentPosX, otherPlayersCurrentPosY, otherPlayersCurrentPosZ, otherPlayersDataReceivedTime,
        otherPlayersDiffInZPos;
    std::vector<int> otherPlayersPosInGarage;       // garage spots 1 and up
    std::vector<std::string> otherPlayersPosIdRef;  // the ids holding them, same order
    std::string idOfNewHostInPrivateRoom;
    // Each relayed finish: player id to race time (two equal times both stay).
    std::map<std::string, float> playersRaceCompletedTime;
    // The own network presence (no visible car), made at (-1000, 0, 0) for the own spawn.
    const engine::Template* playerObject_GO = nullptr;
    std::vector<float> multiplayerPlayersZPos;  // rank distance per rank position

    engine::Event OnJoinedPrivateRoomAsMember;
    engine::Event OnReceivedThePrivateRoomId;
    engine::Event OnNotValidRoomId;
    engine::Event OnBetAmountChanged;
    engine::Event OnKickOut;
    engine::Event OnLocationUpdated;
    engine::Event OnHostChanged;
    engine::Event OnTilesUpdated;
    engine::Event OnUpdateRaceDetails;
    engine::Event OnRoomPlayersUpdated;

    // Emitters: each sends at once and waits for nothing.
    void AttemptToJoinGame();
    void ChangeLobbyState(PlayerNetState state);
    void ChangeTheLocationinMultiplayerPrivateRace(int location, int roadIndex);
    void GetRaceDetails();
    void UpdateRaceDetails(int won, int played);
    void UpdateTotalRacePlayedInDB();
    void UpdateCurrentUserCashWhenPrivateGameoverToGarage(int userCash);
    void BetAmountChangedInPrivateRoom(int amount);
    void PlayerReadyInPrivateRoom(int readyState);
    void KickOutPlayerFromTheLobby(const std::string& id);
    void UpdateTilesTexture(int tileID);
    void EmojiTaunt(int emojiIndex);
    // The "joinGame" record as this player's state fills it.
    static std::string JoinGameRecord(const GameManager& gm);

    // Sizes the slot table for the room on its first "spawn".
    void InitTheNetworkStatusEssentials();
    // The slot holding `id`, the last one when several do; -1 when none.
    int SlotOf(const std::string& id) const;
    int OwnSlot() const { return SlotOf(clientID); }
    // Puts every present opponent back on its garage spot with its ghost look off.
    void ResetTheMatForOpponentsInGarage();
    // Toasts a peer's text as it stands, never read as markup.
    void ToastPlain(const std::string& text);

    // ---- race start and result (network_client_result.cpp) ----
    // The server's "calculateTheResult" into the ranking the result screen shows.
    engine::Routine CalculateTheResultOfTheRace(std::string finalResult);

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


    // ---- race synchronisation, taunts and the microphone button (network_client_race.cpp) ----
    // The speed correction window after an opponent's report, kept per opponent.
    struct SpeedCorrection {
        bool dataCame = false;
        float timer = 0;
    };
    std::map<std::string, SpeedCorrection> otherPlayersSpeedCorrection;
    int numberOfServerSync = 0;  // reports received since start
    bool playerPosInRankChanged = false;
    float lastSortedTime = 0, lastHornUpdatedTime = 0;
    float pingStartTime = 0;  // unscaled s of the last "ping"
    double pingSentMs = 0;    // the game's monotonic clock in ms when it went
    float MAX_CAR_ROTATION = 10, SWING_SPEED = 10, MAX_CAR_FLOAT = -4.5f, FLOAT_SPEED = 8, minSpeed = 8.33f;
    float leftFenceX = -7, rightFenceX = 7;

    void SetParentForThePlayerCube(const std::string& id);
    void ResetThePositionIfTheOpponentPlayers();
    void RotateTheOpponentsForGame();
    // Orders `rankIndex` by `distances`, farthest first; equal distances keep their order.
    void SortThePlayersPositions(std::vector<float>& distances, std::vector<int>& rankIndex);
    // Sorts the ranks now and re-orders the standings when the order changed.
    void SortTheRanksAndStandings();
    // The microphone button: greyed without a connection, else the player wants voice.
    void OnCanJoinLobbyChannel();
    void JoinChannelTextChange();

private:
    void OnOpen();
    void OnSocketAuth(const SocketIOEvent& e);
    void OnRegister(const SocketIOEvent& e);
    void ConnectWatchdog();
    // Posts `record` as the form field "data" to the endpoint, with the requests' time-out.
    std::shared_ptr<engine::HttpRequest> Post(const char* endpoint, const std::string& record) const;
    // An answer that did not come (or, with `bodyNeeded`, came empty): its toast, `offline` when
    // no network answered and the server error otherwise, and the blocker gone; true then.
    bool EndedInFailure(const engine::HttpResult& result, const char* offline, bool bodyNeeded);
    // The forced-update and maintenance steps of an "S" answer: which of them stops the routine.
    enum class NoticeStop { None, ForcedUpdate, Maintenance };
    NoticeStop ForcedUpdateOrMaintenance(const ServerNotice& notice, bool maintenanceUnlessN);
    void RaiseNotice(engine::Event& notice);
    void StoreAvatarAndGender(int avatarIndex, const std::string& gender);

    bool authenticated_ = false;  // this connection's "socketauth" went out

    // ---- room protocol handlers (network_client_rooms*.cpp) ----
    std::array<std::map<std::string, float>*, 15> MotionRegistries();
    void SetUpRoomEvents();
    void OnSpawn(const SocketIOEvent& e);
    engine::SceneObject* SpawnOwn(const SpawnRecord& spawn, const nlohmann::json& data);
    engine::SceneObject* SpawnOpponent(const SpawnRecord& spawn);
    int TakeGarageSpot(const std::string& id);
    void FreeGarageSpot(const std::string& id);
    void RemovePlayer(const std::string& id);
    void OnDisconnected(const SocketIOEvent& e);
    void HideLeaverInRace(int slot);
    void HostChangedReceived(const SocketIOEvent& e);
    void KickOutReceived(const SocketIOEvent& e);
    void OnGetRoomId(const SocketIOEvent& e);
    void OnPlayerReady(const SocketIOEvent& e);
    void StoreTrafficPlan(const nlohmann::json& td, bool wholePlan);
    engine::Routine SetParentForObjects(engine::Ref<engine::SceneObject> object);
    engine::Routine UserDisconnectedToast(std::string name);
    engine::Routine ChangedHost(std::string id);
    // ---- race start and result handlers (network_client_result.cpp) ----
    void SetUpResultEvents();
    void OnCanStartTheRace();
    void OnRaceCompleted(const SocketIOEvent& e);
    // Race synchronisation steps (network_client_race.cpp).
    void SetUpRaceEvents();
    void RaceUpdate();
    void PingToTheServer();
    void UpdateUserHorn();
    void UpdateThePreviewMap(int rankPosition);
    void MoveOpponent(const std::string& id, engine::Transform& car);
    float CarVisibleStability(const std::string& id);
    float ProcessCarRotationY(const std::string& id);
    float ProcessCarBodyForwardFloat(const std::string& id, float pitch);
    float ProcessCarBodySwing(const std::string& id, float roll);
    void CheckForFenceCollision(engine::Transform& car, const std::string& id);
    void CorrectTheSpeed(const std::string& id, float z);
    void OnUpdatePosition(const SocketIOEvent& e);
    void OnUpdateHorn(const SocketIOEvent& e);
    void OnPong();
    void OnEmojiTaunt(const SocketIOEvent& e);
};

// The persistent "Multiplayer_NetworkClient" with the blocker overlay, wired to `client`.
engine::SceneObject& BuildNetworkClient(NetworkClient& client);

}  // namespace game
