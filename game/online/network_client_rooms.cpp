// The room protocol: the emitters the lobby calls, the slot table and the player registries
// that the server's room events keep in step.
#include <algorithm>
#include <charconv>

#include "engine/core/runtime.h"
#include "engine/json/json_writer.h"
#include "engine/locale/localization.h"
#include "game/core/game_manager.h"
#include "game/core/toast_message.h"
#include "game/online/network_client.h"
#include "game/online/network_client_spawn.h"
#include "game/online/socket_values.h"

namespace game {

namespace {

// Drops the success flag. A caller that must tell a missing field from an empty one calls
// ReadSocketText itself, as OnRaceCompleted does for the id.
std::string Text(const nlohmann::json& data, const char* name) {
    std::string out;
    ReadSocketText(data, name, out);
    return out;
}

// from_chars leaves the value untouched when it cannot parse, so "abc" and a number too large for
// int both give 0. It stops at the first character that is not a digit: "12b" gives 12.
int ParseOr0(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// ---- emitters ----

std::string NetworkClient::JoinGameRecord(const GameManager& gm) {
    // Whatever is not a private room is sent as global, and this one choice also decides which bet
    // and which room size go out.
    const bool global = !gm.inPrivateRoom;
    // Only a member entering a private room sends a room code. For the global room and for a host
    // it is empty; the "getroomid" event fills roomCodeInPrivate.
    return engine::JsonWriter()
        .Field("r", global ? "global" : "private")
        .Field("b", global ? gm.betAmountInGlobalRoom : gm.betAmountInPrivateRoom)
        .Field("m", global ? gm.maxNumberOfPlayersInTheRoom : gm.numberOfPlayers)
        .Field("mi", 2)
        .Field("h", !global && gm.hoster ? 1 : 0)
        .Field("ri", global || gm.hoster ? std::string() : gm.roomCodeInPrivate)
        .Field("uc", gm.userCoins)
        .Field("c", gm.qvid)
        .Field("u", gm.playerName)
        .Field("pl", gm.platform == GameManager::Platform::iOS ? 1 : 0)
        .Field("a", ParseOr0(gm.bundle))
        .Field("g", gm.gameType ? 2 : 1)
        .Field("trp", gm.noOfRacesPlayedInMultiplayerByThisUser)
        .Field("trw", gm.noOfRacesWonInMultiplayerByThisUser)
        .Text();
}

void NetworkClient::AttemptToJoinGame() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    // The blocker goes up before the request and stays until the player's own spawn is handled in
    // OnSpawn, or until the race start or result lowers it.
    ShowBlocker(true, "blocker_joining_room");
    Emit("joinGame", JoinGameRecord(*gm));
}

// Only tells the server. userlobbyStatesArray is not touched here; it changes when a
// "ChangeLobbyState" event comes in with the player's id.
void NetworkClient::ChangeLobbyState(PlayerNetState state) {
    Emit("ChangeLobbyState", engine::JsonWriter().Field("l", int(state)).Text());
}

void NetworkClient::ChangeTheLocationinMultiplayerPrivateRace(int location, int roadIndex) {
    Emit("ChangeLocation", engine::JsonWriter().Field("l", location).Field("ri", roadIndex).Text());
}

// First step of a chain that SpawnOwn starts: the "getRaceDetails" answer stores this user's
// totals and passes them to UpdateRaceDetails, and an incoming "updateRaceDetails" fills the
// per-slot tables.
void NetworkClient::GetRaceDetails() { Emit("getRaceDetails"); }

void NetworkClient::UpdateRaceDetails(int won, int played) {
    Emit("updateRaceDetails", engine::JsonWriter().Field("w", won).Field("p", played).Text());
}

void NetworkClient::UpdateTotalRacePlayedInDB() { Emit("updateTotalRacesPlayed"); }

void NetworkClient::UpdateCurrentUserCashWhenPrivateGameoverToGarage(int userCash) {
    Emit("UpdateUerCash", engine::JsonWriter().Field("u", userCash).Text());
}

// The bet is not stored here. betAmountInPrivateRoom changes in the handler of the same event
// name, so the lobby follows the value the server sends.
void NetworkClient::BetAmountChangedInPrivateRoom(int amount) {
    Emit("OnPrivateBetAmountChanged", engine::JsonWriter().Field("b", amount).Text());
}

// Like the bet, readiness is not recorded locally; OnPlayerReady does that when the event arrives.
void NetworkClient::PlayerReadyInPrivateRoom(int readyState) {
    Emit("PlayerReady", engine::JsonWriter().Field("p", readyState).Text());
}

void NetworkClient::KickOutPlayerFromTheLobby(const std::string& id) {
    Emit("kickout", engine::JsonWriter().Field("i", id).Text());
}

void NetworkClient::UpdateTilesTexture(int tileID) { Emit("UpdateTiles", engine::JsonWriter().Field("t", tileID).Text()); }

void NetworkClient::EmojiTaunt(int emojiIndex) { Emit("EmojiTaunt", engine::JsonWriter().Field("e", emojiIndex).Text()); }

// ---- handlers ----

void NetworkClient::SetUpRoomEvents() {
    On("spawn", [this](const SocketIOEvent& e) { OnSpawn(e); });
    On("disconnected", [this](const SocketIOEvent& e) { OnDisconnected(e); });
    On("UpdateUerCash", [this](const SocketIOEvent& e) {
        GameManager* gm = GameManager::instance.get();
        int cash = 0;
        const int slot = SlotOf(Text(e.data, "i"));
        // GameManager's table is per slot and of fixed size, so the slot is tested at both ends
        // before it is used as an index.
        if (gm && slot >= 0 && slot < kRoomSlots && ReadSocketCash(e.data, "u", true, cash))
            gm->playersHavingMaxCash[size_t(slot)] = cash;
    });
    On("ChangeLobbyState", [this](const SocketIOEvent& e) {
        GameManager* gm = GameManager::instance.get();
        int state = 0;
        // Values outside the enum are dropped. In particular -1, which the state table uses for an
        // empty slot, cannot come in through this event.
        if (!gm || !ReadSocketInt(e.data, "u", state) || state < 0 || state > int(PlayerNetState::StartLocked)) return;
        // Set before the slot lookup, so a StartLocked state counts whichever player it names.
        // OnDisconnected reads this flag to decide whether a leaver's name and id stay in the slot
        // tables.
        if (state == int(PlayerNetState::StartLocked)) gm->multiplayerGameTimerStarted = true;
        const int slot = SlotOf(Text(e.data, "i"));
        if (slot >= 0) userlobbyStatesArray[size_t(slot)] = state;
    });
    On("getroomid", [this](const SocketIOEvent& e) { OnGetRoomId(e); });
    // The payload carries no verdict that is checked here: each arrival is treated as a refusal,
    // with the server's text shown as it came.
    On("checkroomidisvalid", [this](const SocketIOEvent& e) {
        ToastPlain(Text(e.data, "r"));
        OnNotValidRoomId.Invoke();
    });
    On("OnPrivateBetAmountChanged", [this](const SocketIOEvent& e) {
        GameManager* gm = GameManager::instance.get();
        int bet = 0;
        if (!gm || !ReadSocketInt(e.data, "b", bet)) return;
        gm->betAmountInPrivateRoom = bet;
        OnBetAmountChanged.Invoke();
        Toast(engine::Localization::Get().Get("toast_bet_changed") + std::to_string(bet));
    });
    On("PlayerReady", [this](const SocketIOEvent& e) { OnPlayerReady(e); });
    On("kickout", [this](const SocketIOEvent& e) { KickOutReceived(e); });
    On("HostChanged", [this](const SocketIOEvent& e) { HostChangedReceived(e); });
    On("ChangeLocation", [this](const SocketIOEvent& e) {
        GameManager* gm = GameManager::instance.get();
        int location = 0, road = 0, lighting = 0;
        // Everything is read and checked before the first write, so a bad message leaves location,
        // road and lighting as they were. Location and road are checked as a pair, because the
        // number of road starts depends on the location.
        if (!gm || !ReadSocketInt(e.data, "l", location) || !ReadSocketInt(e.data, "ri", road) ||
            !ReadSocketInt(e.data, "lighting", lighting) || !ValidRoomRoad(location, road) || !ValidLighting(lighting))
            return;
        gm->multiplayerRoadSetStartIndex = road;
        gm->multiplayerLocation = location;
        gm->environmentRandomType = lighting;
        OnLocationUpdated.Invoke();
    });
    On("UpdateTrafficOrder", [this](const SocketIOEvent& e) {
        // Passing false replaces only the vehicle order and lanes; the rest of the plan stays as
        // stored at the player's own spawn.
        if (e.data.is_object() && e.data.contains("td")) StoreTrafficPlan(e.data["td"], false);
    });
    On("UpdateTiles", [this](const SocketIOEvent& e) {
        GameManager* gm = GameManager::instance.get();
        int tile = 0;
        if (!gm || !ReadSocketInt(e.data, "t", tile)) return;
        gm->lastSelectedTiles = tile;
        OnTilesUpdated.Invoke();
    });
    On("getRaceDetails", [this](const SocketIOEvent& e) {
        GameManager* gm = GameManager::instance.get();
        int played = 0, won = 0;
        if (!gm || !ReadSocketInt(e.data, "played", played) || !ReadSocketInt(e.data, "won", won)) return;
        gm->noOfRacesPlayedInMultiplayerByThisUser = played;
        gm->noOfRacesWonInMultiplayerByThisUser = won;
        // The wins come first in this call. Both arguments are int, so swapping them would compile
        // and send wrong totals.
        UpdateRaceDetails(won, played);
    });
    On("updateRaceDetails", [this](const SocketIOEvent& e) {
        GameManager* gm = GameManager::instance.get();
        int played = 0, won = 0;
        if (!gm || !ReadSocketInt(e.data, "p", played) || !ReadSocketInt(e.data, "w", won)) return;
        const int slot = SlotOf(Text(e.data, "i"));
        if (slot >= 0 && slot < kRoomSlots) {
            gm->noOfRacesPlayedInMultiplayer[size_t(slot)] = played;
            gm->noOfRacesWonInMultiplayer[size_t(slot)] = won;
        }
        // Raised even when the id has no slot, so listeners must not take it as proof that a table
        // changed.
        OnUpdateRaceDetails.Invoke();
    });
}

// Searches from the last slot down, so with a duplicated id the highest slot wins, and -1 means no
// match. A result other than -1 is a valid index into all the tables that
// InitTheNetworkStatusEssentials sizes together.
int NetworkClient::SlotOf(const std::string& id) const {
    for (int slot = int(userIDsArray.size()) - 1; slot >= 0; --slot)
        if (userIDsArray[size_t(slot)] == id) return slot;
    return -1;
}

void NetworkClient::ToastPlain(const std::string& text) {
    // Without a toast object the text is dropped, not kept for later.
    if (!ToastMessage::instance) return;
    ToastMessage_String = text;
    ToastMessage::instance->ToastMessagePass(false);
}

void NetworkClient::OnGetRoomId(const SocketIOEvent& e) {
    GameManager* gm = GameManager::instance.get();
    int size = 0, bet = 0, location = 0, road = 0;
    // All checks come before the first write, so a refused answer changes nothing and
    // OnReceivedThePrivateRoomId is not raised.
    if (!gm || !ReadSocketInt(e.data, "mp", size) || !ReadSocketInt(e.data, "b", bet) ||
        !ReadSocketInt(e.data, "l", location) || !ReadSocketInt(e.data, "ri", road) || !ValidRoomSize(size) ||
        !ValidRoomRoad(location, road))
        return;
    gm->roomCodeInPrivate = Text(e.data, "r");
    gm->numberOfPlayers = size;
    gm->betAmountInPrivateRoom = bet;
    const auto& bucket = gm->betAmountBucketInPrivateRoom;
    // Moves the lobby's selection to match the bet: with a bucket of 100, 500, 1000 a bet of 500
    // selects index 1. A bet outside the bucket still applies, but the selected index stays as it
    // was.
    if (auto it = std::find(bucket.begin(), bucket.end(), bet); it != bucket.end())
        gm->betAmountPrivateSelectedIndex = int(it - bucket.begin());
    gm->multiplayerLocation = location;
    gm->multiplayerRoadSetStartIndex = road;
    OnReceivedThePrivateRoomId.Invoke();
}

void NetworkClient::OnPlayerReady(const SocketIOEvent& e) {
    GameManager* gm = GameManager::instance.get();
    int ready = 0;
    if (!gm || !ReadSocketInt(e.data, "p", ready)) return;
    const std::string id = Text(e.data, "i");
    // The count is rebuilt from the flags rather than raised or lowered, so a repeated message
    // cannot count a player twice. With flags 1, 0, 1, a ready message from the middle player
    // gives 3, and a later 0 from the same player gives 2.
    gm->playersReadyInRoomCount = 0;
    for (size_t slot = 0; slot < userIDsArray.size() && slot < size_t(kRoomSlots); ++slot) {
        if (userIDsArray[slot] == id) {
            gm->playersReadyInRoom[slot] = ready;
            if (ready != 0) ++gm->playersReadyInRoomCount;
        } else if (gm->playersReadyInRoom[slot] == 1) {
            ++gm->playersReadyInRoomCount;
        }
    }
}

// Only informs. The slot and the player's object are left alone here; OnDisconnected is what
// clears them.
void NetworkClient::KickOutReceived(const SocketIOEvent& e) {
    const std::string id = Text(e.data, "i");
    const int slot = SlotOf(id);
    const std::string name = slot >= 0 && size_t(slot) < userNamesArray.size() ? userNamesArray[size_t(slot)] : "";
    // Other members see who was removed, while the removed player gets the OnKickOut event and no
    // toast.
    if (id != clientID) ToastPlain(name + engine::Localization::Get().Get("toast_kicked_out"));
    else OnKickOut.Invoke();
}

void NetworkClient::HostChangedReceived(const SocketIOEvent& e) {
    idOfNewHostInPrivateRoom = Text(e.data, "i");
    // The new host's own flag is set at once; the per-slot host mark follows half a second later
    // in ChangedHost.
    if (GameManager* gm = GameManager::instance.get(); gm && idOfNewHostInPrivateRoom == clientID) gm->hoster = true;
    StartRoutine(ChangedHost(idOfNewHostInPrivateRoom));
}

// Takes the id by value because idOfNewHostInPrivateRoom may change during the wait.
engine::Routine NetworkClient::ChangedHost(std::string id) {
    co_await engine::WaitForSeconds{0.5f};
    // Looked up after the wait, so the mark goes to the slot the player holds now. If the player
    // has left by then no slot is marked, but OnHostChanged is still raised.
    const int slot = SlotOf(id);
    if (GameManager* gm = GameManager::instance.get(); gm && slot >= 0 && slot < kRoomSlots)
        gm->multiplayerPlayersIsHost[size_t(slot)] = true;
    OnHostChanged.Invoke();
}

// With wholePlan set, as from SpawnOwn, all six fields are replaced. Without it, as from
// "UpdateTrafficOrder", only the order and the lanes are.
void NetworkClient::StoreTrafficPlan(const nlohmann::json& td, bool wholePlan) {
    if (!td.is_object()) return;
    // FromJson takes text, so the already parsed object is written out again first.
    TrafficData plan = TrafficData::FromJson(td.dump());
    if (!wholePlan) {
        // Only the order and the lanes change: they must still fit the stored plan.
        plan.ttv = totalTrafficVehicles;
        plan.d = densitySpacing;
        plan.tlma = trafficLaneMaxAccel;
        plan.tlms = trafficVehicleMaxSpeedReachingDuration;
    }
    // Checked on the local copy before anything is stored, so a refused plan leaves the previous
    // one whole and its lists still matching each other.
    if (!ValidTrafficPlan(plan)) return;
    trafficVehicleOrder = plan.tvo;
    trafficVehicleLaneNumber = plan.tvln;
    if (!wholePlan) return;
    totalTrafficVehicles = plan.ttv;
    densitySpacing = plan.d;
    trafficLaneMaxAccel = plan.tlma;
    trafficVehicleMaxSpeedReachingDuration = plan.tlms;
}

}  // namespace game
