/*
 * Sends the local player's car state to the room. Start switches the component off on objects that
 * belong to other players, so the id must be set through SetControllerID before it runs. Update
 * then drives the rest: one delayed attach in the race scene, timed reports, and a single report
 * on reaching the target distance.
 */
#include "game/online/network_transform.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/json/json_writer.h"
#include "game/core/game_manager.h"
#include "game/core/types.h"
#include "game/online/network_client.h"
#include "game/online/network_identity.h"

namespace game {

namespace {

constexpr float kAttachDelay = 2;

}  // namespace

std::string PlayerPos::Record() const {
    const std::string position = engine::JsonWriter().Field("x", p.x).Field("z", p.z).Text();
    return engine::JsonWriter().Raw("p", position).Field("l", l).Field("s", s).Field("m", m).Field("a", a).Field("c", c).Text();
}

// For example, 0.125 becomes 12.5, rounds to 12 and gives 0.12, while 0.375 gives 0.38.
float NetworkTransform::RoundToHundredths(float value) { return std::nearbyint(value * 100) / 100; }

void NetworkTransform::Start() {
    networkIdentity = gameObject().GetComponent<NetworkIdentity>();
    player = {};
    if (!networkIdentity || !networkIdentity->isControlling) SetEnabled(false);
    // Counting from now makes the first timed report wait a full interval.
    lastDataSyncTime = engine::Time::time();
}

void NetworkTransform::Update() {
    const NetworkIdentity* identity = networkIdentity.get();
    if (!identity || !identity->isControlling) return;
    const GameManager& gm = *GameManager::instance;
    if (gm.currentScene == SceneName::GameScene && setParent == -1 && !gm.gameOver) {
        // Set before the routine starts, so that later frames during the two-second wait do not
        // start it again.
        setParent = 0;
        StartRoutine(AttachToTheCarLater());
    }
    // The attach is above this return, so in multiplayer it can happen before the race has
    // started.
    if (gm.userLastSelectedGameMode == GameModeId::Multiplayer && !gm.gameStarted) return;
    if (!sentTheFinalSyncData && gm.userTravelledDistance >= gm.multiplayerTargetDistance) {
        SendPositionData();
        sentTheFinalSyncData = true;
    }
    const float now = engine::Time::time();
    if (now - lastDataSyncTime > gm.sendUpdatePositionDuration && gm.canStartRace) {
        SendPositionData();
        lastDataSyncTime = now;
    }
}

void NetworkTransform::OnDestroy() { networkIdentity.Reset(); }

engine::Routine NetworkTransform::AttachToTheCarLater() {
    co_await engine::WaitForSeconds{kAttachDelay};
    // Checked after the wait, since the client or the identity may have gone in the meantime.
    if (NetworkClient* client = NetworkClient::instance.get(); client && networkIdentity)
        client->SetParentForThePlayerCube(networkIdentity->id);
}

void NetworkTransform::SendPositionData() {
    const GameManager& gm = *GameManager::instance;
    const engine::Vector3 at = transform().position();
    player.p.x = RoundToHundredths(at.x);
    player.p.z = RoundToHundredths(at.z);
    player.l = RoundToHundredths(gm.userCarAcceleration);
    player.s = RoundToHundredths(gm.steerRawInput);
    player.m = RoundToHundredths(gm.steerMultiplier);
    player.a = RoundToHundredths(gm.accel);
    player.c = RoundToHundredths(gm.maxSpeedForRespectiveGear);
    if (NetworkClient* socket = networkIdentity ? networkIdentity->socket.get() : nullptr)
        socket->Emit("updatePosition", player.Record());
}

}  // namespace game
