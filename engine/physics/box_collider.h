#pragma once
#include "engine/physics/collider.h"

namespace engine {

// A box in the object's local space, turned and scaled with its transform.
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    OrientedBox worldBox() const override;
};

}  // namespace engine
