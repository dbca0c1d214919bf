#pragma once
#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/physics/oriented_box.h"

namespace engine {

class Rigidbody;

// A shape that takes part in contact reports while it is enabled on an active object. Each frame
// the physics step tells both objects of a pair when their contact starts, goes on and ends.
class Collider : public Component {
public:
    // A trigger reports OnTrigger* to both sides instead of OnCollision*.
    bool isTrigger = false;

    // The shape in world space, from the transform as it is now.
    virtual OrientedBox worldBox() const = 0;
    Bounds bounds() const { return worldBox().bounds(); }
    // The Rigidbody on this object or its nearest parent that has one; null when none.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
};

}  // namespace engine
