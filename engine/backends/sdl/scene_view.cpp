/*
 * Rejects spheres wholly behind one frustum plane; some outside near a corner still pass.
 */
#include "engine/backends/sdl/scene_view.h"

namespace engine {

bool SceneView::SeesSphere(Vector3 c, float radius) const {
    for (const Vector4& p : planes)
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
    return true;
}

}  // namespace engine
