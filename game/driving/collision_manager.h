#pragma once
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
struct Collision;
class Transform;
}  // namespace engine

namespace game {

// On the car body's collider: turns each contact report into the collision record of
// GameManager, which the car answers in its next frame.
class CollisionManager : public engine::Component {
public:
    engine::Ref<engine::Transform> collisionPlaceTransform, collisionPlaceNormalTransform;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override { Report(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Report(collision); }
    void OnCollisionExit(const engine::Collision& collision) override;

    void CustomCollisionTrigger(const engine::Collision& collision);

    // The number of a traffic vehicle from its object name; empty for any other object.
    static std::optional<int> TrafficVehicleNumber(std::string_view objectName);

private:
    void Report(const engine::Collision& collision);
};

}  // namespace game
