#include "engine/physics/box_overlap.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

// Squared length under which the cross product of two edges is no direction at all.
constexpr float kParallelEdges = 1e-6f;
// Edge-pair axes win only when clearly shallower: face normals are steadier from frame to frame.
constexpr float kEdgeAxisPreference = 0.95f;
// Lets a segment lying in a face of the clipping box count as inside it.
constexpr float kClipSlack = 1e-4f;

Vector3 MinOf(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 MaxOf(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// Cuts the segment p0-p1 to the part inside the box; false when none is.
bool ClipSegment(const OrientedBox& box, Vector3& p0, Vector3& p1) {
    const Vector3 dir = p1 - p0;
    float t0 = 0, t1 = 1;
    for (int k = 0; k < 3; ++k) {
        const float start = Vector3::Dot(p0 - box.center, box.axes[k]);
        const float delta = Vector3::Dot(dir, box.axes[k]);
        const float limit = box.extents[k] + kClipSlack * (1 + box.extents[k]);
        if (std::fabs(delta) < 1e-12f) {
            if (std::fabs(start) > limit) return false;
            continue;
        }
        float enter = (-limit - start) / delta, leave = (limit - start) / delta;
        if (enter > leave) std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 > t1) return false;
    }
    const Vector3 origin = p0;
    p0 = origin + dir * t0;
    p1 = origin + dir * t1;
    return true;
}

// Grows lo/hi by the pieces of `edges`' twelve edges that lie inside `clip`.
void GrowByClippedEdges(const OrientedBox& edges, const OrientedBox& clip, Vector3& lo, Vector3& hi, bool& any) {
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) corners[i] = edges.Corner(i);
    for (int corner = 0; corner < 8; ++corner) {
        for (int k = 0; k < 3; ++k) {
            if (corner >> k & 1) continue;
            Vector3 p0 = corners[corner], p1 = corners[corner | 1 << k];
            if (!ClipSegment(clip, p0, p1)) continue;
            if (!any) lo = hi = p0;
            any = true;
            lo = MinOf(MinOf(lo, p0), p1);
            hi = MaxOf(MaxOf(hi, p0), p1);
        }
    }
}

}  // namespace

bool BoundsOverlap(const Bounds& a, const Bounds& b) {
    const Vector3 aMin = a.Min(), aMax = a.Max(), bMin = b.Min(), bMax = b.Max();
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y && aMin.z <= bMax.z &&
           bMin.z <= aMax.z;
}

bool FindPenetration(const OrientedBox& a, const OrientedBox& b, BoxPenetration& out) {
    const Vector3 offset = a.center - b.center;
    float best = Mathf::Infinity;
    Vector3 bestAxis = Vector3::Up();
    // Depth along a unit axis; false when the axis separates the boxes.
    auto consider = [&](Vector3 axis, float preference) {
        const float depth = a.RadiusAlong(axis) + b.RadiusAlong(axis) - std::fabs(Vector3::Dot(offset, axis));
        if (depth <= 0) return false;
        if (depth < best * preference) {
            best = depth;
            bestAxis = axis;
        }
        return true;
    };
    for (const Vector3& axis : a.axes)
        if (!consider(axis, 1)) return false;
    for (const Vector3& axis : b.axes)
        if (!consider(axis, 1)) return false;
    for (const Vector3& edgeA : a.axes) {
        for (const Vector3& edgeB : b.axes) {
            const Vector3 axis = Vector3::Cross(edgeA, edgeB);
            const float lengthSqr = axis.SqrMagnitude();
            if (lengthSqr < kParallelEdges) continue;
            if (!consider(axis / std::sqrt(lengthSqr), kEdgeAxisPreference)) return false;
        }
    }
    out.normal = Vector3::Dot(bestAxis, offset) < 0 ? -bestAxis : bestAxis;
    out.depth = best;
    return true;
}

Vector3 OverlapCenter(const OrientedBox& a, const OrientedBox& b) {
    // The corners of the shared region all lie on an edge of one box inside the other.
    Vector3 lo, hi;
    bool any = false;
    GrowByClippedEdges(a, b, lo, hi, any);
    GrowByClippedEdges(b, a, lo, hi, any);
    if (!any) return (a.center + b.center) * 0.5f;
    return (lo + hi) * 0.5f;
}

}  // namespace engine
