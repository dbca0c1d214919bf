/*
 * Ties a collider's life to PhysicsWorld: enabling registers it, disabling unregisters it, and
 * destroying it makes the world hold it while contact pairs still name it.
 */
#include "engine/physics/collider.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
}

void Collider::OnDestroy() {
    PhysicsWorld::Get().Retire(*this);
}

}  // namespace engine
