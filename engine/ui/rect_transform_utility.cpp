/*
 * Carries a screen point into a rectangle's local space by casting a ray along z from depth 0 onto
 * the rectangle's plane and undoing its local-to-world matrix; the containment test compares that
 * result with the rectangle's edges.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint) {
    const Matrix4x4 toWorld = LocalToWorldMatrix(rect);
    // Cast along the view direction onto the rectangle's plane.
    const Vector3 origin = toWorld.MultiplyPoint3x4(Vector3::Zero());
    const Vector3 normal = toWorld.MultiplyVector(Vector3::Forward());
    const Vector3 start{screenPoint.x, screenPoint.y, 0};
    const float facing = normal.z;
    if (std::fabs(facing) < 1e-6f) return false;
    // A hit on the plane satisfies Dot(normal, hit - origin) = 0, and a ray along z makes the
    // divisor just normal.z.
    const float distance = Vector3::Dot(normal, origin - start) / facing;
    const Vector3 hit = start + Vector3::Forward() * distance;
    const Vector3 local = toWorld.Inverse().MultiplyPoint3x4(hit);
    localPoint = {local.x, local.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    Rect r = rect.rect();
    // Points exactly on an edge count as inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
