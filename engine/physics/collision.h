#pragma once
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;          // unit, from the other collider toward the receiver
    float separation = 0;    // negative: how deep the colliders overlap
};

// What a receiver learns about a contact with another collider. The engine reuses it, so it is
// valid only during the hook call.
struct Collision {
    Collider* collider = nullptr;      // the other collider (may already be destroyed on exit)
    SceneObject* gameObject = nullptr; // the other collider's object
    Transform* transform = nullptr;    // the other collider's transform
    // One point at the centre of the overlap; none when the contact ends.
    std::vector<ContactPoint> contacts;
    // The other's velocity minus the receiver's, from how their transforms moved.
    Vector3 relativeVelocity;

    int contactCount() const { return int(contacts.size()); }
};

}  // namespace engine
