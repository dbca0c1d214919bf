/*
 * Builds the world-space box from the transform at the moment of the call. The centre goes through
 * the whole transform, the axes through the rotation alone, so scale affects only the extents.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

OrientedBox BoxCollider::worldBox() const {
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    const Vector3 scaled = Vector3::Scale(t.lossyScale(), size);
    OrientedBox box;
    box.center = t.TransformPoint(center);
    box.axes[0] = rotation * Vector3::Right();
    box.axes[1] = rotation * Vector3::Up();
    box.axes[2] = rotation * Vector3::Forward();
    // A mirrored object still needs positive extents: scale -2 on size 1 gives 1.
    box.extents[0] = std::fabs(scaled.x) * 0.5f;
    box.extents[1] = std::fabs(scaled.y) * 0.5f;
    box.extents[2] = std::fabs(scaled.z) * 0.5f;
    return box;
}

}  // namespace engine
