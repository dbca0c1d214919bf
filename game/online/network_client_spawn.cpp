// The room's players: "spawn" fills a slot and makes the player's object, "disconnected"
// takes it away; opponents stand on garage spots in the lobby.
#include "game/online/network_client_spawn.h"

#include <algorithm>
#include <limits>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/locale/localization.h"
#include "engine/math/quaternion.h"
#include "game/core/game_manager.h"
#include "game/driving/car_settings.h"
#include "game/modes/career_race_mode_game_play.h"
#include "game/race_ui/game_play_ui.h"
#include "engine/ui/rect_transform.h"
#include "game/online/emoji_multiplayer.h"
#include "game/online/network_client.h"
#include "game/online/network_identity.h"
#include "game/online/socket_values.h"
#include "game/world/road_order_tables.h"

namespace game {

namespace {

// Upper limit for the vehicle order a server message may bring: 500 entries pass, 501 are refused.
constexpr size_t kMaxTrafficVehicles = 500;
// Starting value for otherPlayersCarAccel, while kTargetSpeed seeds otherPlayersTargetAccel. An
// opponent's steering, stability and gear values start at zero instead.
constexpr float kSpawnSpeed = 8.3f;
constexpr float kTargetSpeed = 8.33f;
// New player objects are created here, far off along x. Opponents take only the x from it and use
// their car's own height for y.
constexpr engine::Vector3 kParked{-1000, 0, 0};
// Also the bound that protects the lookup in road_tables::kLocations, so it must not exceed that
// table's size.
constexpr int kMultiplayerLocations = 4;
constexpr int kLightingPresets = 3;

// The upper bound is excluded, so table sizes can be passed directly: with 0 and 3, the values 0,
// 1 and 2 pass and 3 does not.
bool InRange(int v, int low, int high) { return v >= low && v < high; }

}  // namespace

bool ValidRoomRoad(int location, int road) {
    // The location has to be tested first: && stops there, and only a valid location may index the
    // road table for the second test.
    return InRange(location, 0, kMultiplayerLocations) &&
           InRange(road, 0, int(road_tables::kLocations[size_t(location)].starts.size()));
}

bool ValidLighting(int lighting) { return InRange(lighting, 0, kLightingPresets); }

bool ValidRoomSize(int size) { return size >= 2 && size <= kRoomSlots; }

bool ValidTrafficPlan(const TrafficData& plan) {
    // The size test comes first, so an oversized order is refused without running Problem(). An
    // empty text from Problem() counts as a valid plan.
    return plan.tvo.size() <= kMaxTrafficVehicles && plan.Problem(std::numeric_limits<int>::max()).empty();
}

// Turns a spawn message into a record, or into nothing when the id or one of the bounded indices
// is missing or out of range. Passing this check is what lets OnSpawn and SpawnOpponent use index
// and ci as table indices directly.
std::optional<SpawnRecord> SpawnRecord::Read(const nlohmann::json& data) {
    SpawnRecord r;
    if (!ReadSocketText(data, "i", r.i) || r.i.empty()) return std::nullopt;
    const struct {
        const char* key;
        int* field;
        int low, high;  // accepted range, high excluded
    } indices[] = {
        {"index", &r.index, 0, kRoomSlots},    {"ci", &r.ci, 0, kCarCount},
        {"wi", &r.wi, 0, kWheelCount},         {"coi", &r.coi, 0, kPaintCount},
        {"li", &r.li, -1, kLightCount},        {"ali", &r.ali, 0, kAvatarCount},
        {"uls", &r.uls, -1, int(PlayerNetState::StartLocked) + 1},
        {"lighting", &r.lighting, 0, kLightingPresets},
    };
    // One bad index refuses the whole record. A light id of -1 passes while a car id of -1 does
    // not, and the + 1 on the state's bound lets StartLocked itself through.
    for (const auto& k : indices)
        if (!ReadSocketInt(data, k.key, *k.field) || !InRange(*k.field, k.low, k.high)) return std::nullopt;
    // Results are ignored here, so these fields are optional. mp, l and ri still need checking
    // before use, which OnSpawn does with ValidRoomSize and ValidRoomRoad.
    for (auto [key, field] : {std::pair{"sul", &r.sul}, {"bul", &r.bul}, {"hul", &r.hul}, {"pr", &r.pr}, {"h", &r.h},
                              {"mp", &r.mp}, {"trp", &r.trp}, {"trw", &r.trw}, {"l", &r.l}, {"ri", &r.ri}})
        ReadSocketInt(data, key, *field);
    ReadSocketText(data, "un", r.un);
    ReadSocketText(data, "np", r.np);
    ReadSocketText(data, "loi", r.loi);
    ReadSocketFloat(data, "s", r.s);
    int cash = 0;
    // Left unset when the cash cannot be read, so OnSpawn can keep the amount already in the table
    // instead of writing a zero.
    if (ReadSocketCash(data, "uc", false, cash)) r.uc = cash;
    return r;
}

// Sizes the slot tables once. The flag makes later calls return at once; otherwise each further
// spawn would wipe the players already seated.
void NetworkClient::InitTheNetworkStatusEssentials() {
    GameManager* gm = GameManager::instance.get();
    if (networkEssentialsinitialized || !gm) return;
    int size = 0;
    if (gm->inGlobalRoom) size = gm->maxNumberOfPlayersInTheRoom;
    else if (gm->inPrivateRoom) size = gm->numberOfPlayers;
    else return;
    // The per-slot tables of the game hold five players.
    const size_t slots = size_t(std::clamp(size, 1, kRoomSlots));
    // These tables get the same length, so one slot number is valid in each of them. An empty id
    // and a status of -1 mean that nobody sits there.
    userNamesArray.assign(slots, "");
    userIDsArray.assign(slots, "");
    networkStatusCodeArray.assign(slots, -1);
    userlobbyStatesArray.assign(slots, -1);
    playerCompletedTheRaceArray.assign(slots, false);
    multiplayerPlayersZPos.assign(slots, 0);
    gm->careerRacePlayersRankIndex.assign(slots, 0);
    gm->avatarLogoArray.fill(0);
    networkEssentialsinitialized = true;
}

// Works in a fixed order: check the record, evict whoever it replaces, fill the slot tables, make
// the object, then register it. The checks come first so that a refused spawn changes nobody's
// slot.
void NetworkClient::OnSpawn(const SocketIOEvent& e) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    std::optional<SpawnRecord> read = SpawnRecord::Read(e.data);
    if (!read) return;
    const SpawnRecord& spawn = *read;
    const bool own = spawn.i == clientID;
    if (gm->inPrivateRoom && !ValidRoomSize(spawn.mp)) return;
    // Only the player's own spawn sets the room's location and road, in SpawnOwn, so only that one
    // has them checked.
    if (own && !ValidRoomRoad(spawn.l, spawn.ri)) return;

    // Must precede the initialisation, which takes the number of slots of a private room from
    // numberOfPlayers.
    if (gm->inPrivateRoom) gm->numberOfPlayers = spawn.mp;
    InitTheNetworkStatusEssentials();
    // Read() has checked the index against the largest possible room, but this room may be
    // smaller: index 3 is dropped in a room of three.
    if (!networkEssentialsinitialized || size_t(spawn.index) >= userIDsArray.size()) return;
    // A second spawn for a known player, or another player in that slot: the newest stands.
    int replaced = 0;
    // The list holds copies of both ids, which matters because the loop empties the table that the
    // second one came from. If A arrives in B's slot while both are registered, both are removed:
    // a joined count of 3 falls to 1, then rises to 2 when A is added.
    for (std::string id : {spawn.i, userIDsArray[size_t(spawn.index)]}) {
        if (id.empty()) continue;
        // Counted before RemovePlayer, which erases the entry. When both ids are the same, the
        // second round finds nothing and adds 0.
        replaced += int(serverObjects.count(id));
        RemovePlayer(id);
        // Repeats until SlotOf finds no more, so an id that sits in several slots is cleared from
        // each.
        for (int old = SlotOf(id); old >= 0; old = SlotOf(id)) {
            userNamesArray[size_t(old)] = userIDsArray[size_t(old)] = "";
            networkStatusCodeArray[size_t(old)] = userlobbyStatesArray[size_t(old)] = -1;
        }
    }
    int& joined = gm->inPrivateRoom ? gm->noOfPlayersJoinedInPrivate : gm->noOfPlayersJoinedInGlobal;
    joined = std::max(0, joined - replaced);

    const size_t slot = size_t(spawn.index);
    userNamesArray[slot] = spawn.un;
    userIDsArray[slot] = spawn.i;
    // 1 marks a present player and -1 an absent one; OnDisconnected and the final ranking rely on
    // this.
    networkStatusCodeArray[slot] = 1;
    playerCompletedTheRaceArray[slot] = false;
    gm->careerRacePlayersRankIndex[slot] = spawn.index;
    gm->avatarLogoArray[slot] = spawn.ali;
    gm->noOfRacesPlayedInMultiplayer[slot] = spawn.trp;
    gm->noOfRacesWonInMultiplayer[slot] = spawn.trw;
    userlobbyStatesArray[slot] = spawn.uls;
    gm->environmentRandomType = spawn.lighting;
    // Without a connection only the slot tables are filled: no object is made and the joined count
    // is not raised.
    if (!IsConnected()) return;

    engine::SceneObject* made = own ? SpawnOwn(spawn, e.data) : SpawnOpponent(spawn);
    ToastPlain(spawn.un + engine::Localization::Get().Get("toast_spawned"));
    // No object means no entry in serverObjects and no increase in the joined count. The slot
    // tables and the toast have already been dealt with.
    if (!made) return;
    StartRoutine(SetParentForObjects(made));
    // SpawnOpponent has already added an identity, so one is added only where the object has none;
    // this avoids two on the same object.
    NetworkIdentity* identity = made->GetComponent<NetworkIdentity>();
    if (!identity) identity = &made->AddComponent<NetworkIdentity>();
    identity->SetControllerID(spawn.i);
    identity->socket = this;

    if (gm->inGlobalRoom) {
        gm->playerNameInGlobal[slot] = spawn.un;
        ++gm->noOfPlayersJoinedInGlobal;
    } else {
        gm->playerNameInPrivate[slot] = spawn.un;
        if (spawn.uc) gm->playersHavingMaxCash[slot] = *spawn.uc;
        ++gm->noOfPlayersJoinedInPrivate;
    }
    // RemovePlayer finds the object to destroy through this entry, and OnSpawn uses it to count
    // replaced players.
    serverObjects[spawn.i] = identity;
    const engine::Vector3 at = made->transform().position();
    // Previous and current position start out equal, so the new player shows no movement between
    // the two.
    otherPlayersPreviousPosX[spawn.i] = otherPlayersCurrentPosX[spawn.i] = at.x;
    otherPlayersPreviousPosY[spawn.i] = otherPlayersCurrentPosY[spawn.i] = at.y;
    otherPlayersPreviousPosZ[spawn.i] = otherPlayersCurrentPosZ[spawn.i] = at.z;
    otherPlayersDataReceivedTime[spawn.i] = engine::Time::time();
    otherPlayersCarAccel[spawn.i] = kSpawnSpeed;
    gm->multiplayerPlayersIsHost[slot] = spawn.h == 1;
    if (gm->inPrivateRoom) {
        gm->playersReadyInRoom[slot] = spawn.pr;
        gm->playersReadyInRoomCount = 0;
        // Counted afresh over the occupied range, so the spawn's own ready value is included and a
        // replaced player's is not.
        for (size_t s = 0; s < userIDsArray.size(); ++s) gm->playersReadyInRoomCount += gm->playersReadyInRoom[s] == 1;
    }
    if (own) {
        ShowBlocker(false, nullptr);
        if (gm->inPrivateRoom && !gm->hoster) OnJoinedPrivateRoomAsMember.Invoke();
    } else {
        const int spot = TakeGarageSpot(spawn.i);
        // The entry exists for an opponent but may hold null when the model has no CarSettings.
        // The car gets the number of its spot, and the next line turns it to that spot's angle
        // without moving it.
        if (CarSettings* car = otherPlayersCarSettings[spawn.i].get()) car->opponentPlayersLobbyPosition = spot;
        made->transform().SetRotation(engine::Quaternion::Euler(gm->opponentPlayersLobbyRotation[size_t(spot)]));
    }
    OnRoomPlayersUpdated.Invoke();
}

// Makes this user's own object and takes over the room data that comes with the spawn. When there
// is no template to instantiate it returns null, yet the location, the traffic plan and the
// request for race details still go through.
engine::SceneObject* NetworkClient::SpawnOwn(const SpawnRecord& spawn, const nlohmann::json& data) {
    GameManager& gm = *GameManager::instance;
    // The room's location and road start: the server's in the global room, the host's in a
    // private one (a late member joins after the host chose them).
    gm.multiplayerLocation = spawn.l;
    gm.multiplayerRoadSetStartIndex = spawn.ri;
    OnLocationUpdated.Invoke();
    engine::SceneObject* made = nullptr;
    if (playerObject_GO) {
        made = engine::Instantiate(*playerObject_GO, kParked, engine::Quaternion::Identity());
        if (made) made->SetName("Player (" + spawn.i + ")");
    }
    // The whole plan is stored here, counts and speeds included; later "UpdateTrafficOrder"
    // messages are checked against these values.
    if (data.contains("td")) StoreTrafficPlan(data["td"], true);
    GetRaceDetails();
    return made;
}

engine::SceneObject* NetworkClient::SpawnOpponent(const SpawnRecord& spawn) {
    GameManager& gm = *GameManager::instance;
    // Car id 3 loads "Cars/Car3". Read() has already limited the id to the existing cars.
    const engine::Template* model = engine::Resources::LoadTemplate("Cars/Car" + std::to_string(spawn.ci));
    if (!model) return nullptr;
    // The car's settings read this flag when it starts: it is another racer's.
    gm.enableMultiplayerOpponent = true;
    engine::SceneObject* car =
        engine::Instantiate(*model, {kParked.x, gm.carHeightAdjust[size_t(spawn.ci)], 0}, engine::Quaternion::Identity());
    if (!car) return nullptr;
    car->SetName("Car" + spawn.i);
    car->AddComponent<NetworkIdentity>();
    // The body and the emoji are looked up once and kept by player id; RemovePlayer must erase
    // both, as they point into an object it destroys.
    otherPlayersCarBodyTransform[spawn.i] = car->transform().Find("Body");
    if (engine::Transform* emoji = car->transform().Find("EmojiMultiplayer")) {
        emojiMultiplayer[spawn.i] = &emoji->gameObject();
        if (auto* taunt = emoji->gameObject().GetComponent<EmojiMultiplayer>()) taunt->isOpponent = true;
    }
    otherPlayersSteerRawInput[spawn.i] = 0;
    otherPlayersSpeedStability[spawn.i] = 0;
    otherPlayersSteerMultiplayer[spawn.i] = 0;
    otherPlayersAccel[spawn.i] = 0;
    otherPlayersMaxSpeedForCurrentGear[spawn.i] = 0;
    otherPlayersDiffInZPos[spawn.i] = 0;
    otherPlayersTargetAccel[spawn.i] = kTargetSpeed;
    CarSettings* settings = car->GetComponent<CarSettings>();
    // Stored even when null, so code that reads this table has to test the entry, as OnSpawn and
    // ResetTheMatForOpponentsInGarage do.
    otherPlayersCarSettings[spawn.i] = settings;
    if (settings) {
        settings->carId = spawn.ci;
        settings->wheelId = spawn.wi;
        settings->lightId = spawn.li;
        settings->colorId = spawn.coi;
        settings->multiplayer_StanceValue = spawn.s;
        settings->multiplayer_NamePlate = spawn.np;
        settings->multiplayer_SpeedUL = spawn.sul;
        settings->multiplayer_BrakeUL = spawn.bul;
        settings->multiplayer_HandlingUL = spawn.hul;
        settings->opponent_multiplayerId = spawn.i;
        settings->setOpponentNameAndAvatar = settings->setOpponentColor = true;
        settings->setOpponentNameAndAvatarInstructionTime = settings->setOpponentColorTime = engine::Time::time();
    }
    return car;
}

// Holds the object through a Ref, not a raw pointer, because the player may be removed during the
// wait; the check after it then ends the routine.
engine::Routine NetworkClient::SetParentForObjects(engine::Ref<engine::SceneObject> object) {
    co_await engine::WaitForSeconds{0.5f};
    if (!object) co_return;
    // If the connection or the container has gone by now, the object is destroyed rather than left
    // outside the container.
    if (IsConnected() && networkContainer) object->transform().SetParent(networkContainer.get());
    else engine::SceneObject::Destroy(object.get());
}

// Hands out the lowest free spot, starting at 1, so spot 0 is not assigned: with 1, 2 and 4 taken
// the next player gets 3. When no spot is free it returns 1 and records nothing.
int NetworkClient::TakeGarageSpot(const std::string& id) {
    GameManager& gm = *GameManager::instance;
    const int spots = int(gm.opponentPlayersLobbyPosition.size());
    for (int i = 1; i < spots; ++i) {
        if (std::find(otherPlayersPosInGarage.begin(), otherPlayersPosInGarage.end(), i) != otherPlayersPosInGarage.end())
            continue;
        // The two lists run in parallel: entry k of one is the spot and entry k of the other is
        // the player standing on it. They must grow and shrink together.
        otherPlayersPosInGarage.push_back(i);
        otherPlayersPosIdRef.push_back(id);
        return i;
    }
    return 1;
}

void NetworkClient::FreeGarageSpot(const std::string& id) {
    // Goes backwards so that erasing an entry does not shift those still to be visited. The
    // decrement inside the condition keeps the unsigned index from wrapping at zero.
    for (size_t k = otherPlayersPosIdRef.size(); k-- > 0;) {
        if (otherPlayersPosIdRef[k] != id) continue;
        otherPlayersPosIdRef.erase(otherPlayersPosIdRef.begin() + long(k));
        if (k < otherPlayersPosInGarage.size()) otherPlayersPosInGarage.erase(otherPlayersPosInGarage.begin() + long(k));
    }
}

// Lists the float maps that are keyed by player id, so RemovePlayer can clear them in one loop. A
// new map of this kind belongs here too, with the array size raised; otherwise values of departed
// players would stay behind.
std::array<std::map<std::string, float>*, 15> NetworkClient::MotionRegistries() {
    return {&otherPlayersCarAccel, &otherPlayersTargetAccel, &otherPlayersSteerRawInput, &otherPlayersSteerMultiplayer,
            &otherPlayersAccel, &otherPlayersMaxSpeedForCurrentGear, &otherPlayersSpeedStability,
            &otherPlayersPreviousPosX, &otherPlayersPreviousPosY, &otherPlayersPreviousPosZ, &otherPlayersCurrentPosX,
            &otherPlayersCurrentPosY, &otherPlayersCurrentPosZ, &otherPlayersDataReceivedTime, &otherPlayersDiffInZPos};
}

// Destroys the player's object and erases what is stored under the id. Slot tables and joined
// counts are not touched: OnSpawn and OnDisconnected adjust those themselves. An unknown id simply
// finds nothing to erase.
void NetworkClient::RemovePlayer(const std::string& id) {
    if (auto it = serverObjects.find(id); it != serverObjects.end()) {
        // The entry may outlive its object, so the reference is tested before the destroy.
        if (NetworkIdentity* identity = it->second.get()) engine::SceneObject::Destroy(&identity->gameObject());
        serverObjects.erase(it);
    }
    for (auto* registry : MotionRegistries())
        registry->erase(id);
    otherPlayersCarSettings.erase(id);
    otherPlayersCarBodyTransform.erase(id);
    emojiMultiplayer.erase(id);
    // Not part of MotionRegistries, so it needs its own erase.
    otherPlayersSpeedCorrection.erase(id);
    FreeGarageSpot(id);
}

void NetworkClient::ResetTheMatForOpponentsInGarage() {
    GameManager& gm = *GameManager::instance;
    for (size_t k = 0; k < otherPlayersPosIdRef.size() && k < otherPlayersPosInGarage.size(); ++k) {
        // find() is used instead of [], which would add an empty entry for an id without a car.
        auto it = otherPlayersCarSettings.find(otherPlayersPosIdRef[k]);
        CarSettings* car = it == otherPlayersCarSettings.end() ? nullptr : it->second.get();
        if (!car) continue;
        const size_t spot = size_t(std::clamp(otherPlayersPosInGarage[k], 0, int(gm.opponentPlayersLobbyPosition.size()) - 1));
        car->GhostMaterialDisableForMultiplayerInGarage();
        car->MultiplayerRestartFromGameOver();
        car->transform().SetPosition(gm.opponentPlayersLobbyPosition[spot]);
        car->transform().SetRotation(engine::Quaternion::Euler(gm.opponentPlayersLobbyRotation[spot]));
        // The body is a child with a rotation of its own, so turning the car does not level it; it
        // is reset separately.
        if (engine::Transform* body = car->transform().Find("Body")) body->SetLocalRotation(engine::Quaternion::Identity());
    }
}

}  // namespace game

namespace game {

// Slot and state are read first, because the steps that follow depend on them and later clear
// them. The race display is updated before the player's object is removed.
void NetworkClient::OnDisconnected(const SocketIOEvent& e) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    std::string id, name;
    ReadSocketText(e.data, "i", id);
    ReadSocketText(e.data, "u", name);
    const int slot = SlotOf(id);
    const int state = slot >= 0 ? userlobbyStatesArray[size_t(slot)] : -1;
    // Applies only during a race, and only to a leaver whose last known state is set and is not
    // yet ResultDone.
    if (gm->lobbyState == LobbyState::InGame && gm->currentScene == SceneName::GameScene && slot >= 0 && state >= 0 &&
        state != int(PlayerNetState::ResultDone))
        HideLeaverInRace(slot);
    RemovePlayer(id);
    gm->playersReadyInRoomCount = 0;
    // In the global room a player who leaves after the result goes without a toast; in a private
    // room each departure is announced.
    if (gm->inPrivateRoom || state != int(PlayerNetState::ResultDone)) StartRoutine(UserDisconnectedToast(name));
    if (slot >= 0) {
        const size_t s = size_t(slot);
        // Name and id are cleared only in the lobby before the start timer runs. After that they
        // stay, so the final ranking can still find a leaver's slot by id.
        if (gm->lobbyState == LobbyState::InLobby && !gm->multiplayerGameTimerStarted) userNamesArray[s] = userIDsArray[s] = "";
        networkStatusCodeArray[s] = -1;
        userlobbyStatesArray[s] = -1;
        // During a race the mark stays, so a player who finished and then left still counts as
        // finished.
        if (gm->lobbyState == LobbyState::InLobby) playerCompletedTheRaceArray[s] = false;
        if (gm->inPrivateRoom && s < size_t(kRoomSlots)) {
            gm->multiplayerPlayersIsHost[s] = false;
            gm->playersReadyInRoom[s] = 0;
            if (gm->lobbyState == LobbyState::InLobby) gm->playersHavingMaxCash[s] = 50000;
        }
    }
    // Outside the lobby the count stays at the zero set above. Inside it only present players
    // count, and the leaver's status is already -1 here.
    if (gm->lobbyState == LobbyState::InLobby)
        for (size_t s = 0; s < networkStatusCodeArray.size() && s < size_t(kRoomSlots); ++s)
            gm->playersReadyInRoomCount += networkStatusCodeArray[s] == 1 && gm->playersReadyInRoom[s] == 1;
    int& joined = gm->inPrivateRoom ? gm->noOfPlayersJoinedInPrivate : gm->noOfPlayersJoinedInGlobal;
    joined = std::max(0, joined - 1);
    OnRoomPlayersUpdated.Invoke();
}

// Takes a leaver off the race display. Someone who had already finished loses only the pin and the
// standings row; their position and the sorting stay untouched.
void NetworkClient::HideLeaverInRace(int slot) {
    GameManager& gm = *GameManager::instance;
    if (GamePlayUI* hud = GamePlayUI::instance.get(); hud && slot < int(hud->careerRaceModePin_GO.size()))
        if (engine::SceneObject* pin = hud->careerRaceModePin_GO[size_t(slot)].get()) pin->SetActive(false);
    if (careerRaceModeGamePlay* standings = careerRaceModeGamePlay::instance.get())
        if (slot < careerRaceModeGamePlay::kSlots && standings->opponentsSlots[size_t(slot)])
            standings->opponentsSlots[size_t(slot)]->gameObject().SetActive(false);
    if (playerCompletedTheRaceArray[size_t(slot)]) return;
    const auto& ranks = gm.careerRacePlayersRankIndex;
    // multiplayerPlayersZPos is indexed by rank, not by slot, so the leaver's rank has to be found
    // first. With ranks 2, 0, 1, a departure from slot 0 matches at k = 1 and zeroes entry 1.
    for (size_t k = 0; k < ranks.size() && k < multiplayerPlayersZPos.size(); ++k)
        if (ranks[k] == slot) multiplayerPlayersZPos[k] = 0;
    // The distance is zeroed before the sort, so the new standings already take the departure into
    // account.
    lastSortedTime = engine::Time::time();
    SortTheRanksAndStandings();
}

// The name is passed by value because the event is over, and the slot's name possibly cleared,
// when the toast appears a second later.
engine::Routine NetworkClient::UserDisconnectedToast(std::string name) {
    co_await engine::WaitForSeconds{1};
    ToastPlain(name + engine::Localization::Get().Get("toast_player_disconnected"));
}

}  // namespace game
