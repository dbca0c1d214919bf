/*
 * Computes a box's corners, its reach along a direction and, from that reach along the world axes,
 * its bounds.
 */
#include "engine/physics/oriented_box.h"

#include <cmath>

namespace engine {

Vector3 OrientedBox::Corner(int index) const {
    Vector3 p = center;
    // Index 5 is binary 101: plus along axes 0 and 2, minus along axis 1.
    for (int k = 0; k < 3; ++k) p += axes[k] * ((index >> k & 1) ? extents[k] : -extents[k]);
    return p;
}

float OrientedBox::RadiusAlong(Vector3 direction) const {
    float r = 0;
    for (int k = 0; k < 3; ++k) r += extents[k] * std::fabs(Vector3::Dot(axes[k], direction));
    return r;
}

Bounds OrientedBox::bounds() const {
    const Vector3 half{RadiusAlong(Vector3::Right()), RadiusAlong(Vector3::Up()), RadiusAlong(Vector3::Forward())};
    return {center, half * 2};
}

}  // namespace engine
