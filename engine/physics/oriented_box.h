#pragma once
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

// A box in world space: its centre, three unit axes and the half size along each axis.
struct OrientedBox {
    Vector3 center;
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    float extents[3] = {0.5f, 0.5f, 0.5f};

    // Bit k of `index` picks the positive side along axis k.
    Vector3 Corner(int index) const;
    // Half the box's reach along a unit direction.
    float RadiusAlong(Vector3 direction) const;
    Bounds bounds() const;
};

}  // namespace engine
