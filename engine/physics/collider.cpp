#include "engine/physics/collider.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { Runtime::Current().Service<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    if (auto* world = Runtime::Current().FindService<PhysicsWorld>()) world->Remove(*this);
}

void Collider::OnDestroy() {
    if (auto* world = Runtime::Current().FindService<PhysicsWorld>()) world->Retire(*this);
}

}  // namespace engine
