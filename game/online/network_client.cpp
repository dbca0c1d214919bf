/*
 * Carries the game-server connection from the connect call to its loss or close.
 * ConnectToTheServer empties the tables and opens the socket; the "open" event makes OnOpen send
 * "socketauth", and the server's "register" gives the player an id, sets the lobby state to
 * InLobby and sends the car record back. A per-frame watchdog drops an attempt that stays
 * unopened. CloseTheConnectionToTheServer and CleanTheObjectsInTheClient both tear down through
 * DestroyTheObjectsInTheNetworkContainer, and the lobby state decides what the player sees after a
 * loss. Start registers the handlers once; a new connection reuses them.
 */
#include "game/online/network_client.h"

#include <algorithm>
#include <mutex>

#include "engine/locale/localization.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/json/json_writer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/toast_message.h"
#include "engine/net/game_server_setting.h"
#include "game/online/socket_values.h"

namespace game {

namespace {

constexpr float kConnectWatchdogSeconds = 30;

std::string PlayerRecord(const GameManager& gm) {
    // The index is held inside namePlate, so with 10 plates a selection of 12 gives 9 and -1 gives
    // 0. The same index reads the colour, wheel, light, stance and upgrade tables, which must be
    // at least as long as namePlate.
    const size_t car = size_t(std::clamp(gm.userLastSelectedCar, 0, int(gm.namePlate.size()) - 1));
    return engine::JsonWriter()
        .Field("un", gm.playerName)
        .Field("np", gm.namePlate[car])
        .Field("coi", gm.appliedColorId[car])
        .Field("ci", int(car))
        .Field("wi", gm.appliedWheelId[car])
        .Field("li", gm.appliedLightId[car])
        .Field("s", gm.carStanceSliderValue[car])
        .Field("sul", gm.currentSpeedUpgradLevel[car])
        .Field("bul", gm.currentBrakeUpgradLevel[car])
        .Field("hul", gm.currentHandlingUpgradLevel[car])
        .Field("ali", gm.avatarLogo_Index)
        .Text();
}

// Covers all kRoomSlots slots whatever size the server gave the room, so no name or host mark of a
// larger earlier room survives. The joined counts are not touched here;
// DestroyTheObjectsInTheNetworkContainer zeroes them.
void ResetRoomTables(GameManager& gm) {
    gm.inGlobalRoom = gm.inPrivateRoom = gm.hoster = false;
    for (int slot = 0; slot < kRoomSlots; ++slot) {
        gm.playersReadyInRoom[size_t(slot)] = 0;
        gm.playerNameInGlobal[size_t(slot)] = "-";
        gm.playerNameInPrivate[size_t(slot)] = "-";
        gm.multiplayerPlayersIsHost[size_t(slot)] = false;
    }
}

}  // namespace

NetworkClient::NetworkClient() {
    // The stand-in server for local play, or another server, replaces the built-in addresses.
    if (std::string base = engine::GameServerFromEnvironment(); !base.empty()) {
        multiplayerNodeURL = base;
        // Joined without a separator, so `base` has to end in "/".
        connectivityCheckURL = base + "connectivity.json";
    }
}

void NetworkClient::Awake() { engine::ClaimSingleton(instance, this); }

void NetworkClient::Start() {
    if (engine::SceneObject* o = engine::SceneObject::Find("LoadScene")) loadSceneController = o->GetComponent<LoadSceneController>();
    // No resume notification comes at start, so the flag that starts set is cleared here.
    applicationOnPaused = false;
    Initialize();
    SetUpEvents();
    ShowBlocker(false, nullptr);
}

void NetworkClient::Update() {
    // This override replaces the base's Update, so the base has to be called by hand or the socket
    // component would lose its frame step.
    SocketIOComponent::Update();
    ConnectWatchdog();
    RaceUpdate();
}

// Empties tables only: player objects still under networkContainer are destroyed by
// DestroyTheObjectsInTheNetworkContainer. It runs at start and before each connection, and also
// drops what that teardown keeps, such as finish times and garage spots.
void NetworkClient::Initialize() {
    userIDsArray.clear();
    playerCompletedTheRaceArray.clear();
    userNamesArray.clear();
    networkStatusCodeArray.clear();
    userlobbyStatesArray.clear();
    multiplayerPlayersZPos.clear();
    serverObjects.clear();
    otherPlayersCarSettings.clear();
    otherPlayersCarBodyTransform.clear();
    emojiMultiplayer.clear();
    for (auto* registry : MotionRegistries())
        registry->clear();
    otherPlayersPosInGarage.clear();
    otherPlayersPosIdRef.clear();
    playersRaceCompletedTime.clear();
}

void NetworkClient::SetUpEvents() {
    On("open", [this](const SocketIOEvent&) { OnOpen(); });
    // A week that cannot be read leaves the last known one in place; the online count below works
    // the same way.
    On("getweekid", [](const SocketIOEvent& e) {
        int week = 0;
        if (GameManager::instance && ReadSocketInt(e.data, "weekid", week)) GameManager::instance->multiplayerCurrentWeekId = week;
    });
    On("racersOnline", [](const SocketIOEvent& e) {
        int online = 0;
        if (GameManager::instance && ReadSocketInt(e.data, "ro", online)) GameManager::instance->totalNumberofRacersOnline = online;
    });
    On("socketauth", [this](const SocketIOEvent& e) { OnSocketAuth(e); });
    On("register", [this](const SocketIOEvent& e) { OnRegister(e); });
    SetUpRoomEvents();
    SetUpResultEvents();
    SetUpRaceEvents();
}

void NetworkClient::ConnectToTheServer() {
    if (IsConnected()) return;
    closingConnectionFromServer = false;
    // Both flags must fall before Connect: OnOpen sends nothing while either is set, so a second
    // connection would open and stay unauthenticated.
    sentAuthToken = false;
    authenticated_ = false;
    ShowBlocker(true, "blocker_making_connection");
    Initialize();
    InitWS();
    Connect();
    // Arms the watchdog. Setting it after Connect loses no early open, since the "open" handler
    // runs in the main thread's drain and not inside this call.
    AttemptedToConnectToMultiplayerServer = true;
    AttemptedToConnectToMultiplayerServerTime = engine::Time::time();
}

// Runs in the drain on the main thread, for the transport's open and for the server's OPEN.
void NetworkClient::OnOpen() {
    // Disarmed ahead of the early return below, so a repeated open also stops the watchdog.
    AttemptedToConnectToMultiplayerServer = false;
    AttemptedToConnectToMultiplayerServerTime = 0;
    dontReconnect = true;
    // One authentication per connection, whatever arrives between the two.
    if (sentAuthToken || authenticated_) return;
    invalidSocketAuthFromUser = false;
    SendAuthTokenToServer();
}

// The two flags end at different times: sentAuthToken falls with the server's answer, while
// authenticated_ stays until the next ConnectToTheServer. A second open that comes after the
// answer is therefore still ignored. authenticated_ says that the request went out, not that the
// server accepted it.
void NetworkClient::SendAuthTokenToServer() {
    sentAuthToken = true;
    authenticated_ = true;
    const int qvid = GameManager::instance ? GameManager::instance->qvid : 0;
    // The server takes the account id alone: the token is always empty.
    Emit("socketauth", engine::JsonWriter().Field("t", "").Field("qv_id", qvid).Text());
}

void NetworkClient::OnSocketAuth(const SocketIOEvent& e) {
    std::string answer;
    ReadSocketText(e.data, "a", answer);
    // Only the exact text "E" is a refusal; any other answer, an empty one included, passes. The
    // flag is set before the event, so listeners can read it.
    invalidSocketAuthFromUser = answer == "E";
    sentAuthToken = false;
    if (invalidSocketAuthFromUser) OnInvalidTokenAccessFromServer.Invoke();
}

void NetworkClient::OnRegister(const SocketIOEvent& e) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    // clientID is what OwnSlot looks up in the slot table, so it has to be known before the room's
    // slots can be matched to this player.
    ReadSocketText(e.data, "i", clientID);
    gm->lobbyState = LobbyState::InLobby;
    if (!gm->globalGameOverToGarage) ToastKey("toast_connected");
    int roomSize = 0;
    if (ReadSocketInt(e.data, "m", roomSize)) {
        // The room tables hold five players.
        roomSize = std::clamp(roomSize, 1, kRoomSlots);
        // A server value of 8 with five slots is stored as 5, and 0 as 1; without a readable "m"
        // both limits keep their old values.
        gm->maximumPlayersAllowedInMultiplayer = roomSize;
        gm->maxNumberOfPlayersInTheRoom = roomSize;
    }
    Emit("getPlayerInfo", PlayerRecord(*gm));
    ShowBlocker(false, nullptr);
    // Raised last: listeners find the id, the InLobby state and the room limits already in place.
    if (gm->inGlobalRoom) {
        lobbyInteractedTime = engine::Time::time();
        OnCanJoinInGlobalRoom.Invoke();
    }
}

void NetworkClient::ConnectWatchdog() {
    // An attempt begun at 100 s is still waiting at exactly 130 s and is given up on the first
    // frame after that.
    if (!AttemptedToConnectToMultiplayerServer ||
        engine::Time::time() <= AttemptedToConnectToMultiplayerServerTime + kConnectWatchdogSeconds)
        return;
    // Cleared before the events and Close, so one attempt is reported as failed once and not on
    // every later frame.
    AttemptedToConnectToMultiplayerServer = false;
    AttemptedToConnectToMultiplayerServerTime = 0;
    OnUserDisconnectedInLobby.Invoke();
    ShowBlocker(false, nullptr);
    ToastKey("toast_connection_error");
    Close();
}

void NetworkClient::CloseTheConnectionToTheServer() {
    if (!IsConnected()) return;
    dontReconnect = false;
    if (GameManager* gm = GameManager::instance.get()) gm->multiplayerGameTimerStarted = false;
    AttemptedToConnectToMultiplayerServer = false;
    // Set before Close, so that a clean-up which follows ends with the blocker and exit button
    // hidden, and raises no lobby event when the state is Empty.
    closingConnectionFromServer = true;
    Close();
    DestroyTheObjectsInTheNetworkContainer();
    if (GameManager* gm = GameManager::instance.get()) {
        gm->inGlobalRoom = gm->inPrivateRoom = gm->hoster = false;
        gm->multiplayerPlayersIsHost.fill(false);
    }
    ShowBlocker(true, "blocker_please_wait");
    networkEssentialsinitialized = false;
    lobbyInteractedTime = engine::Time::time();
}

void NetworkClient::OnApplicationPause(bool paused) {
    // The lock is held through the whole clean-up, including the listeners of its events, so keep
    // that work short and free of waits on another thread that needs pauseLock.
    std::lock_guard lock(pauseLock);
    applicationOnPaused = paused;
    if (paused && applicationOnPausedInSockect) {
        applicationOnPausedInSockect = false;
        if (!connected) CleanTheObjectsInTheClient();
    }
}

void NetworkClient::CleanTheObjectsInTheClient() {
    GameManager* gm = GameManager::instance.get();
    if (gm) gm->multiplayerGameTimerStarted = false;
    DestroyTheObjectsInTheNetworkContainer();
    // Read before ResetRoomTables clears both room flags; the Empty case below would otherwise
    // find the player in no room and leave the lobby uninformed.
    const bool inRoom = gm && (gm->inGlobalRoom || gm->inPrivateRoom);
    if (gm) ResetRoomTables(*gm);
    connected = false;
    auto showExit = [this] {
        if (exit_btn_GO) exit_btn_GO->SetActive(true);
        if (!exit_btn) return;
        // Old listeners go first, or each further loss would add another ExitGame to the same
        // click.
        exit_btn->onClick.RemoveAllListeners();
        // Held as a Ref and tested at the click, because the button may be pressed after this
        // component is gone.
        engine::Ref<NetworkClient> self(this);
        exit_btn->onClick.AddListener([self] {
            if (self) self->ExitGame();
        });
    };
    if (gm) {
        // The three active states all end in Empty. A second clean-up for the same loss then lands
        // in the Empty case with the room flags already cleared, and repeats no event or toast.
        // Listeners run before that change and still see the old state.
        switch (gm->lobbyState) {
            case LobbyState::InLobby:
                OnUserDisconnectedInLobby.Invoke();
                gm->lobbyState = LobbyState::Empty;
                ToastKey("toast_got_disconnected");
                ShowBlocker(false, "blocker_please_wait");
                break;
            case LobbyState::InGame:
                OnUserDisconnectedInGame.Invoke();
                ToastKey("toast_disconnected_from_game");
                ShowBlocker(true, "toast_disconnected_from_game");
                // The blocker stays up over the stopped race, so this button is the way out to the
                // garage.
                showExit();
                gm->canStartRace = false;
                gm->gameStarted = false;
                gm->stopGameMovements = true;
                gm->lobbyState = LobbyState::Empty;
                break;
            case LobbyState::InGameOver:
                OnUserDisconnectedInGameOver.Invoke();
                ShowBlocker(true, "toast_disconnected_from_game");
                showExit();
                if (!gm->globalGameOverToGarage) ToastKey("toast_disconnected_from_game");
                gm->lobbyState = LobbyState::Empty;
                break;
            case LobbyState::Empty:
                // Lost before "register": the lobby goes back and no connection step stays up.
                if (!closingConnectionFromServer && inRoom) {
                    OnUserDisconnectedInLobby.Invoke();
                    ShowBlocker(false, "blocker_please_wait");
                }
                break;
        }
    }
    // Comes after the switch on purpose: for a voluntary close it takes down whatever blocker or
    // exit button a case has just shown.
    if (closingConnectionFromServer) {
        ShowBlocker(false, "blocker_please_wait");
        if (exit_btn_GO) exit_btn_GO->SetActive(false);
    }
    networkEssentialsinitialized = false;
}

void NetworkClient::DestroyTheObjectsInTheNetworkContainer() {
    if (networkContainer) {
        // A copy: destroying detaches the children from the list being walked.
        const std::vector<engine::Transform*> players = networkContainer->children();
        for (engine::Transform* player : players) engine::SceneObject::Destroy(&player->gameObject());
    }
    // The players' registries go with their objects; the current positions, the taunts, the
    // finish times and the garage spots stay until the next connection makes them anew.
    serverObjects.clear();
    for (auto* registry : {&otherPlayersPreviousPosX, &otherPlayersPreviousPosY, &otherPlayersPreviousPosZ,
                           &otherPlayersDataReceivedTime, &otherPlayersDiffInZPos, &otherPlayersCarAccel,
                           &otherPlayersTargetAccel, &otherPlayersSteerRawInput, &otherPlayersSpeedStability,
                           &otherPlayersSteerMultiplayer, &otherPlayersAccel, &otherPlayersMaxSpeedForCurrentGear})
        registry->clear();
    otherPlayersCarBodyTransform.clear();
    otherPlayersCarSettings.clear();
    otherPlayersSpeedCorrection.clear();
    GameManager* gm = GameManager::instance.get();
    // What is above belongs to this component and is cleared even without a GameManager; what
    // follows is the manager's room state.
    if (!gm) return;
    gm->playersReadyInRoomCount = 0;
    // No slot table before the first "spawn" of a room: the ready flags stay.
    if (!userIDsArray.empty())
        for (int& ready : gm->playersReadyInRoom)
            if (ready == 1) ready = 0;
    gm->noOfPlayersJoinedInGlobal = 0;
    gm->noOfPlayersJoinedInPrivate = 0;
    gm->enableMultiplayerOpponent = false;
}

void NetworkClient::ExitGame() {
    // Hidden at once so that a second click cannot start the garage load again.
    if (exit_btn_GO) exit_btn_GO->SetActive(false);
    GameManager& gm = *GameManager::instance;
    gm.navigateFromDisconnectToGarage = true;
    // Tweens stop before the scene changes, so none goes on driving objects of the race being
    // left.
    engine::Tweens::KillAll();
    gm.currentScene = SceneName::Garage;
    if (loadSceneController) loadSceneController->LoadLevel("Garage");
    // The preview map hangs under the persistent client object, so loading the garage would not
    // remove it; it is destroyed by hand and its reference dropped with it.
    if (engine::SceneObject* map = engine::SceneObject::Find(
            "Multiplayer_NetworkClient/Toast_Canvas/PreviewSlotReference/CareerRaceMode_GamePlay_PreviewMap_UI")) {
        engine::SceneObject::Destroy(map);
        previewSlotMoveToTopLayer_GO = nullptr;
    }
}

void NetworkClient::Toast(const std::string& text) {
    if (!ToastMessage::instance) return;
    // ToastMessagePass takes no text, so the member must be filled before the call. Without a
    // ToastMessage the previous text stays.
    ToastMessage_String = text;
    ToastMessage::instance->ToastMessagePass();
}

void NetworkClient::ToastKey(const char* key) { Toast(engine::Localization::Get().Get(key)); }

void NetworkClient::ShowBlocker(bool shown, const char* statusKey) {
    // The status changes even when the blocker is being hidden. Each part is checked by itself, so
    // a missing text does not keep the overlay from switching.
    if (blocker_StatusText && statusKey) blocker_StatusText->text = engine::Localization::Get().Get(statusKey);
    if (blocker_GameTips_Text) blocker_GameTips_Text->text.clear();
    if (blocker) blocker->SetActive(shown);
}

}  // namespace game
