#pragma once
#include "engine/math/rect.h"
#include "engine/physics/oriented_box.h"

namespace engine {

// How two overlapping boxes are best pushed apart.
struct BoxPenetration {
    Vector3 normal;  // unit, points from b toward a
    float depth = 0;
};

// Touching faces count as overlap here: this is only the cheap rejection before FindPenetration.
bool BoundsOverlap(const Bounds& a, const Bounds& b);
// Separating-axis test. False when an axis separates the boxes (faces that only touch do not
// overlap); otherwise the axis of least penetration, oriented from b toward a.
bool FindPenetration(const OrientedBox& a, const OrientedBox& b, BoxPenetration& out);
// Centre of the world-space bounds of the region both boxes cover. For overlapping boxes only.
Vector3 OverlapCenter(const OrientedBox& a, const OrientedBox& b);

}  // namespace engine
