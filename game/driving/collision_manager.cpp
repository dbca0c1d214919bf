/*
 * Turns a contact into fields on GameManager: where it was, on which side of the car, against
 * what, and whether it was major. Enter and stay reports both go through Report, which checks the
 * scene, into CustomCollisionTrigger; an exit clears carCollision again. The side is read from two
 * marker objects found in Start, so the markers have to be moved to the contact before they are
 * compared. A hit on a numbered traffic vehicle is also handed on to TrafficManager.
 */
#include "game/driving/collision_manager.h"

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/core/game_manager.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {

constexpr std::string_view kVehiclePrefix = "TrafficVehicle_";
// A ratio below this counts as a large difference: 50 against 80 gives 0.625 and qualifies, 60
// against 80 gives 0.75 and does not.
constexpr float kMajorSpeedRatio = 0.7f;
constexpr float kMultiplayerMajorSpeed = 1000;  // km/h: speed alone never makes it major there

// Here a is the contact point and b that point plus the contact normal, so a.z 10 with b.z 9 means
// a normal along -z and gives Front. Height is ignored: a vertical normal leaves x and z equal and
// ends as Front. When both axes differ by the same amount, the answer is Left or Right.
CollisionSide SideFromMarkers(engine::Vector3 a, engine::Vector3 b) {
    if (a.x == b.x && a.z == b.z) return CollisionSide::Front;
    if (std::fabs(a.x - b.x) < std::fabs(a.z - b.z)) return a.z > b.z ? CollisionSide::Front : CollisionSide::Back;
    return a.x > b.x ? CollisionSide::Right : CollisionSide::Left;
}

// The slower speed over the faster; two standing cars count as equal speeds.
float SpeedRatio(float car, float vehicle) {
    if (car == 0 && vehicle == 0) return 1;
    return vehicle >= car ? car / vehicle : vehicle / car;
}

}  // namespace

// "TrafficVehicle_12" gives 12; the bare prefix or a non-digit after it gives empty. The limit is
// tested before the multiplication, so the largest result is 1000009 and the int cannot overflow.
std::optional<int> CollisionManager::TrafficVehicleNumber(std::string_view name) {
    if (name.size() <= kVehiclePrefix.size() || name.substr(0, kVehiclePrefix.size()) != kVehiclePrefix) return {};
    int number = 0;
    for (char c : name.substr(kVehiclePrefix.size())) {
        if (c < '0' || c > '9' || number > 100000) return {};
        number = number * 10 + (c - '0');
    }
    return number;
}

void CollisionManager::Awake() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->currentScene != SceneName::GameScene) engine::SceneObject::Destroy(this);
}

void CollisionManager::Start() {
    if (engine::SceneObject* o = engine::SceneObject::Find("CollisionPlace")) collisionPlaceTransform = &o->transform();
    if (engine::SceneObject* o = engine::SceneObject::Find("CollisionPlaceNormal"))
        collisionPlaceNormalTransform = &o->transform();
}

void CollisionManager::OnDestroy() {
    collisionPlaceTransform.Reset();
    collisionPlaceNormalTransform.Reset();
}

void CollisionManager::Report(const engine::Collision& collision) {
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->currentScene == SceneName::GameScene) CustomCollisionTrigger(collision);
}

void CollisionManager::OnCollisionExit(const engine::Collision& collision) {
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->currentScene == SceneName::GameScene) gm->carCollision = false;
}

void CollisionManager::CustomCollisionTrigger(const engine::Collision& collision) {
    // Dereferenced unchecked: Report has already made sure that it exists, and a direct caller
    // must do the same.
    GameManager& gm = *GameManager::instance;
    if (!collision.gameObject || collision.gameObject->name() == "OverTakeMonitor") return;
    const std::string& name = collision.gameObject->name();
    if (!collision.contacts.empty()) {
        const engine::ContactPoint& contact = collision.contacts.front();
        // The markers keep their places between reports, so a report without contacts leaves them,
        // and the points stored below, at the last values.
        if (collisionPlaceTransform) collisionPlaceTransform->SetPosition(contact.point);
        if (collisionPlaceNormalTransform) collisionPlaceNormalTransform->SetPosition(contact.point + contact.normal);
        gm.collisionPoint = contact.point;
        if (collision.transform) gm.collidingVehiclePoint = collision.transform->position();
    }
    TrafficManager* traffic = TrafficManager::instance.get();
    // Without a TrafficManager no name counts as a vehicle, which is why a filled number also
    // guarantees that traffic is not null further down.
    const std::optional<int> vehicle = traffic ? TrafficVehicleNumber(name) : std::nullopt;
    float vehicleSpeed = 0;  // anything that is not a vehicle stands still
    if (vehicle) {
        gm.lastCollidedTrafficVehicleLaneNumber = traffic->GetTrafficVehicleLaneNumberFromVehicleNumber(*vehicle);
        vehicleSpeed = traffic->GetTrafficVehicleAcceleration(0, *vehicle);
    }
    const float carSpeed = gm.userCarAcceleration;

    // Cleared first, so that a scene lacking either marker reports None and not the side of an
    // earlier hit.
    gm.userCarLastCollisionSide = CollisionSide::None;
    if (collisionPlaceTransform && collisionPlaceNormalTransform)
        gm.userCarLastCollisionSide =
            SideFromMarkers(collisionPlaceTransform->position(), collisionPlaceNormalTransform->position());

    if (collision.collider) {
        const engine::Bounds bounds = collision.collider->bounds();
        gm.collidingVehicleCenterPoint = bounds.center;
        gm.collidingVehicleSize = bounds.size;
    }
    gm.userCarCollisionTime = engine::Time::time();
    gm.carCollision = true;

    const float threshold =
        gm.userLastSelectedGameMode == GameModeId::Multiplayer ? kMultiplayerMajorSpeed : gm.MAJOR_COLLISION_SPEED;
    // The ratio compares the two acceleration values, while the threshold is held against
    // userCarSpeed. For a moving car a standing obstacle gives ratio 0, so there the threshold
    // alone decides.
    bool major = SpeedRatio(carSpeed, vehicleSpeed) < kMajorSpeedRatio && float(gm.userCarSpeed) >= threshold;
    // On a two-way road a vehicle of the opposite lane makes the hit major at any speed, in
    // multiplayer too.
    if (!major && !gm.oneWay && vehicle) major = traffic->IsOppositeLaneVehicle(name);
    if (major) gm.majorCollision = true;

    if (vehicle) {
        const engine::Vector3 car = transform().parent() ? transform().parent()->position() : transform().position();
        traffic->CollisionHappened(name, car.x, car.y, car.z);
    }
}

}  // namespace game
