// The race side of the room: the scene's reports (ready after the countdown, the own finish),
// the opponents' cars moved from their reports, the live standings and preview-map pins, the
// horn, the application ping and the taunts.
#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/json/json_writer.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/types.h"
#include "game/driving/car_settings.h"
#include "game/modes/career_race_mode_game_play.h"
#include "game/online/emoji_multiplayer.h"
#include "game/online/multiplayer_mike_control.h"
#include "game/online/network_client.h"
#include "game/online/network_identity.h"
#include "game/online/socket_values.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

constexpr float kFreshReport = 0.1f;        // s: a younger report may smooth the car
constexpr float kFarGap = 2;                // m along the road: a gap that smooths
constexpr int kSmoothEvery = 20;            // every this many reports smooths whatever the gap
constexpr float kSmoothShare = 0.1f;        // of the gap per frame
// A report describes a moment already past, so OnUpdatePosition aims ahead of it by this much
// travel at the reported speed. At z 100 and speed 20 the target becomes 100 + 0.5 * 20 = 110.
constexpr float kReportLead = 0.5f;         // s the report is projected ahead
constexpr float kCorrectionWindow = 0.1f;   // s of speed correction after a report
constexpr float kCorrectionShare = 0.1f;
constexpr float kFullStabilitySpeed = 22.2f;
constexpr float kFadeDistance = 60;
constexpr float kNoCameraDistance = 0.2f;
constexpr float kSortEvery = 0.5f;
constexpr float kHornEvery = 1;
constexpr float kPingEvery = 1;
constexpr float kOpponentStartZ = -10;

// The enumerator goes out as its integer value, so renumbering PlayerNetState changes what is sent
// to the room.
std::string LobbyStateRecord(PlayerNetState state) { return engine::JsonWriter().Field("l", int(state)).Text(); }

// A reported float: a finite JSON number, or nothing.
bool ReadFloat(const nlohmann::json& data, const char* name, float& out) {
    // The output is written only on success. A missing field, a non-number or a non-finite value
    // leaves it alone and returns false, which lets OnUpdatePosition drop the whole report.
    auto it = data.find(name);
    if (it == data.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v)) return false;
    out = float(v);
    return true;
}

// Euler angles above 180 read as negative.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// Searches without inserting, unlike operator[], and hands back a raw pointer the map still owns.
// Null means either that the id is absent or that its entry holds nothing, so callers need one
// test for both.
template <class Map>
auto Lookup(Map& map, const std::string& id) -> decltype(map.begin()->second.get()) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

void NetworkClient::CameToGameSceneCanStartTheRace() {
    // Offline, the overlay is switched on directly and its text is not touched here. The RaceReady
    // state is handed to Emit on both branches.
    if (IsConnected()) ShowBlocker(true, "blocker_get_ready");
    else if (blocker) blocker->SetActive(true);
    Emit("ChangeLobbyState", LobbyStateRecord(PlayerNetState::RaceReady));
}

// Points count only in a global room: 120 points earned elsewhere are written as "p" 0, while the
// times, speed and overtakes are kept as they are.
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
    // Without a GameManager the race counts as outside a global room, so its points go out as 0.
    // The result is emitted before the Finished state, so the room hears the figures first.
    const bool global = GameManager::instance && GameManager::instance->inGlobalRoom;
    Emit("RaceCompleted", GameResultRecord(raceTime, maxSpeed, pointsEarned, penaltyTime, cleanDrive, overtake, global));
    Emit("ChangeLobbyState", LobbyStateRecord(PlayerNetState::Finished));
}

void NetworkClient::MarkOwnRaceCompleted() {
    // The two arrays are parallel by room slot, and the loop stops at the shorter one, so a
    // completion array that has not grown yet is not overrun.
    for (size_t slot = 0; slot < userIDsArray.size() && slot < playerCompletedTheRaceArray.size(); ++slot)
        if (userIDsArray[slot] == clientID) playerCompletedTheRaceArray[slot] = true;
}

// ---- events ----

void NetworkClient::SetUpRaceEvents() {
    // Each handler captures this client by pointer, so it may run only while the client is alive.
    On("pong", [this](const SocketIOEvent&) { OnPong(); });
    On("updatePosition", [this](const SocketIOEvent& e) { OnUpdatePosition(e); });
    On("EmojiTaunt", [this](const SocketIOEvent& e) { OnEmojiTaunt(e); });
    On("UpdateHorn", [this](const SocketIOEvent& e) { OnUpdateHorn(e); });
}

void NetworkClient::OnUpdatePosition(const SocketIOEvent& e) {
    std::string id;
    // An opponent must already have an entry in otherPlayersCarAccel before reports count. The own
    // id and strangers are dropped here, which keeps the operator[] writes below from creating
    // players.
    if (!ReadSocketText(e.data, "d", id) || id == clientID || !otherPlayersCarAccel.contains(id)) return;
    NetworkIdentity* identity = Lookup(serverObjects, id);
    if (!identity) return;
    // Everything is read into locals first. One missing or bad field returns before any map is
    // written, so a car never mixes half of a new report with half of an old one.
    float x = 0, z = 0, l = 0, s = 0, m = 0, a = 0, c = 0;
    auto p = e.data.find("p");
    if (p == e.data.end() || !p->is_object() || !ReadFloat(*p, "x", x) || !ReadFloat(*p, "z", z) ||
        !ReadFloat(e.data, "l", l) || !ReadFloat(e.data, "s", s) || !ReadFloat(e.data, "m", m) ||
        !ReadFloat(e.data, "a", a) || !ReadFloat(e.data, "c", c))
        return;
    otherPlayersCarAccel[id] = l;
    otherPlayersSteerRawInput[id] = s;
    otherPlayersSteerMultiplayer[id] = m;
    otherPlayersAccel[id] = a;
    otherPlayersMaxSpeedForCurrentGear[id] = c;
    const engine::Vector3 at = identity->transform().position();
    // The report carries no height. It comes from the table for the opponent's car model, or stays
    // at the object's present height when the car is unknown or its id is out of range.
    float y = at.y;
    if (const CarSettings* car = Lookup(otherPlayersCarSettings, id); car && car->carId >= 0 && car->carId < kCarCount)
        y = GameManager::instance->carHeightAdjust[size_t(car->carId)];
    otherPlayersPreviousPosX[id] = x;
    otherPlayersPreviousPosY[id] = y;
    otherPlayersPreviousPosZ[id] = z + kReportLead * l;
    // One counter serves all opponents, so the every-twentieth smoothing in MoveOpponent follows
    // the room's total reports, not those of a single car.
    ++numberOfServerSync;
    otherPlayersDataReceivedTime[id] = engine::Time::time();
    // The gap is measured once, from where the car stands now to the projected target.
    // CorrectTheSpeed uses this fixed size until the next report replaces it.
    otherPlayersDiffInZPos[id] = std::fabs(otherPlayersPreviousPosZ[id] - at.z);
    // This opens the correction window but leaves its timer alone, so a report that lands in an
    // open window does not extend it.
    otherPlayersSpeedCorrection[id].dataCame = true;
}

void NetworkClient::OnUpdateHorn(const SocketIOEvent& e) {
    std::string id;
    if (!ReadSocketText(e.data, "i", id)) return;
    CarSettings* car = Lookup(otherPlayersCarSettings, id);
    if (!car) return;
    car->playThisOpponentHorn = true;
    car->lastHornPlayedTime = engine::Time::time();
}

void NetworkClient::OnPong() {
    GameManager& gm = *GameManager::instance;
    // Both ends use unscaled time, so a changed time scale does not distort the figure. A ping
    // sent at 12000 ms and answered at 12085 ms gives 85. The event's data is ignored, so the
    // latest ping is the one measured against.
    gm.serverPingTime = float(engine::Runtime::Current().unscaledTime() * 1000 - pingSentMs);
    gm.lastMultiplayerPongTime = engine::Time::time();
}

void NetworkClient::OnEmojiTaunt(const SocketIOEvent& e) {
    std::string id;
    int emoji = 0;
    if (!ReadSocketText(e.data, "i", id) || !ReadSocketInt(e.data, "e", emoji)) return;
    // The picker sends 0 to 7 only; anything else from the room is not a taunt.
    if (emoji < 0 || emoji >= EmojiMultiplayer::kEmojiCount) return;
    // The holder, its component and the opponent mark are each checked, so a taunt for an unknown
    // id or for a component not marked as an opponent's is ignored.
    engine::SceneObject* holder = Lookup(emojiMultiplayer, id);
    EmojiMultiplayer* taunt = holder ? holder->GetComponent<EmojiMultiplayer>() : nullptr;
    if (!taunt || !taunt->isOpponent) return;
    // The update call takes no argument, so the index has to be in place before it.
    taunt->emojiTauntIndexForOpponents = emoji;
    taunt->EmojiUpdateForOpponentUser();
}

// ---- emitters ----

void NetworkClient::PingToTheServer() {
    const double now = engine::Runtime::Current().unscaledTime();
    // RaceUpdate calls this each connected frame; the strict comparison lets a ping through only
    // once more than a second has passed since the last.
    if (now - pingStartTime <= kPingEvery) return;
    pingStartTime = float(now);
    pingSentMs = now * 1000;
    Emit("ping");
}

void NetworkClient::UpdateUserHorn() {
    const float now = engine::Time::time();
    // A held button reports at most about once a second, since the time is renewed only when a
    // report goes out.
    if (!GameManager::instance->hornButtonPressed || now - lastHornUpdatedTime <= kHornEvery) return;
    lastHornUpdatedTime = now;
    Emit("UpdateHorn");
}

void NetworkClient::OnCanJoinLobbyChannel() {
    // Offline, the microphone is greyed and the interest flag keeps its earlier value.
    if (!IsConnected()) {
        if (MultiplayerMikeControl* mike = MultiplayerMikeControl::instance.get()) mike->GreySprite();
        return;
    }
    userInterestedInVoice = true;
}

void NetworkClient::JoinChannelTextChange() {
    if (MultiplayerMikeControl* mike = MultiplayerMikeControl::instance.get()) mike->LoadingMike();
}

// ---- the own object and the opponents before the race ----

void NetworkClient::SetParentForThePlayerCube(const std::string& id) {
    // The own network object is hung on the selected car, for example "Car3" for index 3, at its
    // origin. It then moves with that car, and UpdateThePreviewMap can read the own z the same way
    // as an opponent's.
    if (id != clientID) return;
    NetworkIdentity* own = Lookup(serverObjects, id);
    engine::SceneObject* car =
        engine::SceneObject::Find("Car" + std::to_string(GameManager::instance->userLastSelectedCar));
    if (!own || !car) return;
    own->transform().SetParent(&car->transform(), false);
    own->transform().SetLocalPosition({0, 0, 0});
}

void NetworkClient::ResetThePositionIfTheOpponentPlayers() {
    for (auto& [id, identity] : serverObjects) {
        if (id == clientID || !identity) continue;
        const engine::Vector3 p = identity->transform().position();
        // Only z changes; x and y are kept, so opponents stay in their lanes on the start line.
        identity->transform().SetPosition({p.x, p.y, kOpponentStartZ});
    }
}

void NetworkClient::RotateTheOpponentsForGame() {
    for (auto& [id, identity] : serverObjects)
        if (id != clientID && identity) identity->transform().SetEulerAngles({0, 0, 0});
}

// ---- every frame ----

void NetworkClient::RaceUpdate() {
    if (!IsConnected()) return;
    // The ping comes before the mode and race checks, so the round trip is still measured in
    // menus, in other modes and after the race has ended.
    PingToTheServer();
    const GameManager& gm = *GameManager::instance;
    if (gm.userLastSelectedGameMode != GameModeId::Multiplayer) return;
    const bool race = gm.currentScene == SceneName::GameScene;
    // Before the start and after the end nothing moves and the horn is not sent. Outside the game
    // scene this return is skipped, so only the horn step is left to run.
    if (race && (gm.gameOver || !gm.gameStarted)) return;
    if (race) {
        const int slots = int(userIDsArray.size());
        for (int index = 0; index < slots; ++index) {
            // The index is a rank position in this call but a room slot in the rest of the loop.
            // That is why the call stands before the slot's status check: the two usually speak of
            // different players.
            UpdateThePreviewMap(index);
            if (size_t(index) >= networkStatusCodeArray.size() || networkStatusCodeArray[size_t(index)] != 1) continue;
            const std::string& id = userIDsArray[size_t(index)];
            NetworkIdentity* identity = id == clientID ? nullptr : Lookup(serverObjects, id);
            // MoveOpponent reads its maps with operator[], which would insert zeros for an unknown
            // id, so the membership test must come first.
            if (identity && otherPlayersCarAccel.contains(id)) MoveOpponent(id, identity->transform());
        }
        if (engine::Time::time() - lastSortedTime >= kSortEvery) {
            lastSortedTime = engine::Time::time();
            SortTheRanksAndStandings();
        }
    }
    UpdateUserHorn();
}

void NetworkClient::UpdateThePreviewMap(int rankPosition) {
    const GameManager& gm = *GameManager::instance;
    if (size_t(rankPosition) >= gm.careerRacePlayersRankIndex.size() ||
        size_t(rankPosition) >= multiplayerPlayersZPos.size())
        return;
    // Rank leads to slot, slot to id, id to z. If rank 0 holds slot 3, that player's z is stored
    // at position 0 and pin 3 is moved. Storing by rank keeps the distances parallel to the rank
    // index, as the sort requires.
    const int slot = gm.careerRacePlayersRankIndex[size_t(rankPosition)];
    if (slot < 0 || size_t(slot) >= userIDsArray.size() || size_t(slot) >= networkStatusCodeArray.size() ||
        networkStatusCodeArray[size_t(slot)] != 1)
        return;
    const NetworkIdentity* identity = Lookup(serverObjects, userIDsArray[size_t(slot)]);
    if (!identity) return;
    const float z = identity->transform().position().z;
    multiplayerPlayersZPos[size_t(rankPosition)] = z;
    if (GamePlayUI* hud = GamePlayUI::instance.get()) hud->PreviewMapAllignInMultiplayer(slot, z);
}

float NetworkClient::CarVisibleStability(const std::string& id) {
    // Full effect is reached at 22.2, so a car at 11.1 gets 0.5. The value is stored as well as
    // returned, and must be refreshed before the rotation and swing methods use it.
    return otherPlayersSpeedStability[id] = std::min(otherPlayersCarAccel[id] / kFullStabilitySpeed, 1.0f);
}

float NetworkClient::ProcessCarRotationY(const std::string& id) {
    return otherPlayersSteerRawInput[id] * MAX_CAR_ROTATION * otherPlayersSpeedStability[id];
}

float NetworkClient::ProcessCarBodyForwardFloat(const std::string& id, float pitch) {
    const float speed = otherPlayersCarAccel[id], throttle = otherPlayersAccel[id];
    const float gearTop = otherPlayersMaxSpeedForCurrentGear[id];
    float f = 0;
    if (throttle > 0) {
        // A report without a gear top speed tips nothing.
        if (gearTop != 0) f = (gearTop - speed) / gearTop + 0.5f;
        if (f < 0 && speed <= minSpeed) f = 0;
    } else if (throttle < 0) {
        f = speed > minSpeed ? -0.5f : 0;
    }
    // The result is a step to add to the pitch, not an angle: a share of the distance from the
    // current pitch to the target. With no throttle the target is 0, so the body settles level.
    return FLOAT_SPEED * engine::Time::deltaTime() * (f * GameManager::instance->speedStability * MAX_CAR_FLOAT - pitch);
}

float NetworkClient::ProcessCarBodySwing(const std::string& id, float roll) {
    // Works like the pitch step, but the roll target comes from the opponent's steering and own
    // stability, so a slow car leans less.
    return SWING_SPEED * engine::Time::deltaTime() *
           (otherPlayersSteerRawInput[id] * otherPlayersSpeedStability[id] * GameManager::instance->carMaxSwing - roll);
}

void NetworkClient::CheckForFenceCollision(engine::Transform& car, const std::string& id) {
    // The player's own car width serves for each opponent. With a left fence at -5 and a width of
    // 1, a car at -4.5 is put back to -4.
    const float width = GameManager::instance->userCarWidth;
    const engine::Vector3 p = car.position();
    float x = p.x;
    if (leftFenceX > p.x - width) x = leftFenceX + width;
    else if (rightFenceX < p.x + width) x = rightFenceX - width;
    else return;
    // Clearing the steering stops the sideways drift into the fence on later frames, until the
    // next report brings a new value.
    otherPlayersSteerRawInput[id] = 0;
    car.SetPosition({x, p.y, p.z});
    car.SetEulerAngles({0, 0, 0});
}

void NetworkClient::CorrectTheSpeed(const std::string& id, float z) {
    SpeedCorrection& window = otherPlayersSpeedCorrection[id];
    if (!window.dataCame) return;
    const float speed = otherPlayersCarAccel[id];
    // For about 0.1 s after a report the speed is nudged toward the target. A gap of 5 and a frame
    // of 0.02 s change it by 5 * 0.1 * 0.02 = 0.01. The direction is chosen anew each frame, so
    // passing the target turns the nudge around.
    if (window.timer <= kCorrectionWindow) {
        window.timer += engine::Time::deltaTime();
        const float target = otherPlayersPreviousPosZ[id];
        const float correction = otherPlayersDiffInZPos[id] * kCorrectionShare * engine::Time::deltaTime();
        if (target > z) otherPlayersTargetAccel[id] = speed + correction;
        else if (target < z) otherPlayersTargetAccel[id] = speed - correction;
        return;
    }
    // Once the window is over the car runs at exactly the reported speed, and the reset closes the
    // window and zeroes its timer for the next report.
    otherPlayersTargetAccel[id] = speed;
    window = {};
}

void NetworkClient::MoveOpponent(const std::string& id, engine::Transform& car) {
    const GameManager& gm = *GameManager::instance;
    const float dt = engine::Time::deltaTime(), now = engine::Time::time();
    CarSettings* look = Lookup(otherPlayersCarSettings, id);
    if (look) look->GhostMaterialEnableForMultiplayerInGameplay();
    // Must run before the rotation and body steps below, which read the stability it stores.
    CarVisibleStability(id);

    engine::Vector3 p = car.position();
    const engine::Vector3 target{otherPlayersPreviousPosX[id], otherPlayersPreviousPosY[id], otherPlayersPreviousPosZ[id]};
    const bool fresh = now - otherPlayersDataReceivedTime[id] < kFreshReport;
    // A stale target is never chased: smoothing needs a report younger than 0.1 s, and then either
    // a gap over 2 or a report count divisible by 20. All other frames extrapolate.
    if (fresh && (std::fabs(target.z - p.z) > kFarGap || numberOfServerSync % kSmoothEvery == 0)) {
        // A tenth of what remains is closed per frame, whatever the frame time: a gap of 10 moves
        // 1, then 0.9. Height is set at once.
        p.x += (target.x - p.x) * kSmoothShare;
        p.y = target.y;
        p.z += (target.z - p.z) * kSmoothShare;
        otherPlayersCurrentPosX[id] = p.x;
        otherPlayersCurrentPosY[id] = p.y;
        otherPlayersCurrentPosZ[id] = p.z;
    } else {
        // Between reports the car drifts sideways by its last steering and advances at the speed
        // CorrectTheSpeed left on an earlier frame; height is not touched.
        p.x += otherPlayersSteerRawInput[id] * dt * otherPlayersSteerMultiplayer[id];
        p.z += otherPlayersTargetAccel[id] * dt;
    }
    car.SetPosition(p);
    car.SetEulerAngles({0, ProcessCarRotationY(id), 0});

    if (engine::Transform* body = Lookup(otherPlayersCarBodyTransform, id)) {
        const engine::Vector3 e = body->eulerAngles();
        // A slight backward tilt may read as 350. Signed makes it -10, so the step toward 0 covers
        // 10 degrees and not 350.
        const float pitch = Signed(e.x), roll = Signed(e.z);
        body->SetEulerAngles({pitch + ProcessCarBodyForwardFloat(id, pitch), e.y, roll + ProcessCarBodySwing(id, roll)});
    }
    if (look) {
        look->UpdateMultiplayerWheelRotation(otherPlayersCarAccel[id]);
        const engine::Transform* camera = gm.gameCameraTransform.get();
        const float d = camera ? std::fabs(camera->position().z - p.z) : kNoCameraDistance;
        // Opacity grows with distance along the road: 15 gives 0.25, and 60 or more gives 1. A
        // distance of exactly 0 also gives 1. With no camera, 0.2 / 60 leaves the car almost
        // invisible.
        look->ControlGhostAlpha(d > 0 && d < kFadeDistance ? d / kFadeDistance : 1);
    }
    if (engine::SceneObject* holder = Lookup(emojiMultiplayer, id))
        if (EmojiMultiplayer* taunt = holder->GetComponent<EmojiMultiplayer>()) taunt->UpdateOpponentEmojiSound();
    if (look) look->UpdateOtherPlayerCarHorn();
    // The fence check needs the position just set and may override both it and the heading. The
    // speed correction then takes the final z and affects the next frame's move.
    CheckForFenceCollision(car, id);
    CorrectTheSpeed(id, car.position().z);
}

void NetworkClient::SortThePlayersPositions(std::vector<float>& distances, std::vector<int>& rankIndex) {
    // Distances {40, 55} with ranks {2, 0} become {55, 40} and {0, 2}: furthest first, with each
    // slot following its distance. Only the common length is sorted, and an empty list ends after
    // one pass.
    const size_t n = std::min(distances.size(), rankIndex.size());
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 0; i + 1 < n; ++i) {
            // Only a strictly smaller value is swapped. Equal distances keep their order, which
            // lets the loop end and avoids reporting a rank change between cars that are level.
            if (!(distances[i] < distances[i + 1])) continue;
            std::swap(distances[i], distances[i + 1]);
            std::swap(rankIndex[i], rankIndex[i + 1]);
            swapped = true;
            GameManager::instance->playersRankUpdated = true;
            playerPosInRankChanged = true;
        }
    }
}

void NetworkClient::SortTheRanksAndStandings() {
    GameManager& gm = *GameManager::instance;
    SortThePlayersPositions(multiplayerPlayersZPos, gm.careerRacePlayersRankIndex);
    // The standings are touched only after a real swap. Slots are then passed from first place to
    // last, and the flag is cleared even when no standings screen exists.
    if (!playerPosInRankChanged) return;
    if (careerRaceModeGamePlay* standings = careerRaceModeGamePlay::instance.get())
        for (int slot : gm.careerRacePlayersRankIndex) standings->OpponentsSlotSwapForMultiplayer(slot);
    playerPosInRankChanged = false;
}

}  // namespace game
